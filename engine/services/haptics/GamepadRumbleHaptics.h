#pragma once
// Desktop haptics: rumble on the first connected game controller, nothing without one.
// Starts SDL's game-controller subsystem itself (SDL counts starts and stops).
#include "engine/services/haptics/HapticsDevice.h"

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for the type

namespace engine {

class GamepadRumbleHaptics final : public HapticsDevice {
 public:
  GamepadRumbleHaptics();
  ~GamepadRumbleHaptics() override;
  GamepadRumbleHaptics(const GamepadRumbleHaptics&) = delete;
  GamepadRumbleHaptics& operator=(const GamepadRumbleHaptics&) = delete;

  /// Whether a controller is open now (looked up again at each request).
  bool HasController() const { return _controller != nullptr; }

 protected:
  void Play(HapticType type) override;

 private:
  /// The open controller, reopening the first connected one after a disconnect.
  _SDL_GameController* Controller();

  bool _sdlStarted = false;
  _SDL_GameController* _controller = nullptr;
};

}  // namespace engine
