#pragma once
// The player's pointer front for controllers: each frame it turns touches, the mouse or the
// keyboard into a few facts (pressing, where, which half of the screen) and events (press
// began, moved, ended; swipes), and converts screen points into the world point under them.
//
// Screen points are pixels from the top-left corner, so y grows downward; swipes are
// reported as the player sees them (a finger moving up the screen is Up).
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// The input modes, screen halves and swipe directions (global names, as the game uses them).
enum class InputType { Mobile = 0, PC = 1, Keyboard = 2 };
enum class TouchLocation { Left = 0, None = 1, Right = 2 };
enum class SwipeType { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

namespace Taloro::Player {

class PlayerInput : public engine::Component {
 public:
  bool SingleTouch() const { return _singleTouch; }
  bool IsTouching() const { return _isTouching; }
  glm::vec2 TouchPosition() const { return _touchPosition; }
  TouchLocation TouchLocationType() const { return _touchLocation; }

  /// A press began; the screen position as (x, y, 0).
  engine::Event<glm::vec3> TouchBeganEvent;
  /// The first touch moved (single-touch Mobile mode): previous world point minus current.
  engine::Event<glm::vec3> TouchMovedEvent;
  engine::Event<> TouchEndedEvent;
  engine::Event<SwipeType> SwipeEvent;

  /// The point on the detection layers under a screen position, or zero over nothing.
  glm::vec3 CalculateTouchToWorldPosition(const glm::vec2& touchPosition, bool overrideZ, float zOverride);
  glm::vec3 GetMouseWorldPosition(bool overrideZ, float zOverride) {
    return CalculateTouchToWorldPosition(_touchPosition, overrideZ, zOverride);
  }

  void Awake() override;
  void Update() override;

  // Editor data.
  bool _singleTouch = false;
  engine::LayerMask _touchWorldPositionDetectionLayer = engine::kAllLayers;
  InputType _type = InputType::Mobile;
  float _minSwipeLength = 200.0f;

 private:
  void SwipeStep();
  void PressStep();
  void MobilePress();
  TouchLocation LocationOf(float x) const;
  engine::Camera* MainCamera();

  bool _isTouching = false;
  glm::vec2 _touchPosition{0.0f};
  TouchLocation _touchLocation = TouchLocation::None;
  glm::vec2 _firstPressPos{0.0f};
  glm::vec2 _secondPressPos{0.0f};
  glm::vec2 _currentSwipe{0.0f};
  float _screenWidth = 0.0f;
  engine::Ref<engine::Camera> _camera;
  glm::vec3 _previousPosition{0.0f};
};

}  // namespace Taloro::Player
