#pragma once
// The floating on-screen joystick. A press anywhere on the screen that is not on the user
// interface (mouse button 0 or a touch) puts the joystick's base there; dragging moves the
// knob, and the axes are the knob's offset over the radius, kept within the unit circle;
// releasing sets them back to zero. Without a drag, the arrow keys / WASD drive it, and
// otherwise whatever the front end or a script fed into Input::SetJoystick (a gamepad stick).
// Every frame it writes its axes into Input::SetJoystick. Vertical is up on the screen.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class FloatingJoystick : public Component {
 public:
  /// Distance from the base to the knob's limit, in layout units (scaled like the interface).
  float radius = 90.0f;
  /// Drags shorter than this share of the radius read as zero.
  float deadZone = 0.05f;
  bool useKeyboard = true;

  float Horizontal() const { return _axes.x; }
  float Vertical() const { return _axes.y; }
  glm::vec2 Direction() const { return _axes; }
  /// Zero input, the knob back on its base, any drag let go.
  void Reset();

  bool IsDragging() const { return _dragging; }
  /// Screen pixels from the top-left; meaningful while dragging.
  glm::vec2 BasePosition() const { return _base; }
  glm::vec2 KnobPosition() const { return _knob; }
  /// The radius in screen pixels on the current screen.
  float ScreenRadius() const;

  void Update() override;
  void OnDisable() override { Reset(); }

 private:
  enum class Pointer { None, Mouse, Touch };
  bool OverInterface(const glm::vec2& point) const;
  void BeginDrag(Pointer pointer, int finger, const glm::vec2& at);
  void Write(const glm::vec2& axes);

  glm::vec2 _axes{0.0f};
  glm::vec2 _feed{0.0f};     ///< the last value fed from outside (gamepad, script)
  glm::vec2 _written{0.0f};  ///< what this joystick last wrote into the input
  bool _dragging = false;
  Pointer _pointer = Pointer::None;
  int _finger = 0;
  glm::vec2 _base{0.0f};
  glm::vec2 _knob{0.0f};
};

}  // namespace engine
