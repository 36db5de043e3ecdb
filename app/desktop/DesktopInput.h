#pragma once
// Turns SDL events into the engine's input: keys, mouse, touches, the gamepad's left stick
// (fed as the joystick axes) and its d-pad (as arrow keys), window focus and size. Presses
// and releases also go to the user-interface pointer.
#include <map>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace engine {
class World;
}

namespace app {

/// What the debug window takes for itself.
struct InputCapture {
  bool mouse = false;
  bool keyboard = false;
};

class DesktopInput {
 public:
  DesktopInput() = default;
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  /// `layout` is what the player saw last frame; `windowSize` in the window's coordinates.
  void Handle(const SDL_Event& e, engine::World& world, const engine::UiLayout& layout, const glm::vec2& windowSize,
              InputCapture capture = {});
  /// Hands the touches of this frame to the world's input and ages them for the next.
  void BeforeFrame(engine::World& world);
  engine::UiPointer& Pointer() { return _pointer; }
  bool QuitRequested() const { return _quit; }

  /// Radial dead zone of the gamepad stick.
  static constexpr float kStickDeadZone = 0.2f;
  /// A stick reading (SDL's -32768..32767 per axis) as joystick axes, +y up.
  static glm::vec2 StickAxes(int x, int y);

 private:
  struct TouchState {
    engine::Touch touch;
    bool endPending = false;  ///< lifted before any frame saw it begin
  };
  void OpenController(int deviceIndex);
  void FeedStick(engine::Input& input, SDL_GameController* pad);

  engine::UiPointer _pointer;
  std::map<SDL_FingerID, int> _fingerIds;
  std::vector<TouchState> _touches;
  int _nextFinger = 0;
  SDL_FingerID _pointerFinger = 0;
  bool _pointerFingerDown = false;
  std::map<SDL_JoystickID, SDL_GameController*> _pads;
  glm::vec2 _lastStick{0.0f};
  bool _quit = false;
};

}  // namespace app
