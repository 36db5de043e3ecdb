#include "engine/services/haptics/GamepadRumbleHaptics.h"

#include <SDL.h>

namespace engine {

namespace {

struct Rumble {
  Uint16 low;
  Uint16 high;
  Uint32 ms;
};

// One call per request: SDL replaces a running rumble, so patterns differ by strength and length.
Rumble RumbleFor(HapticType type) {
  switch (type) {
    case HapticType::Light: return {0x2000, 0x6000, 40};
    case HapticType::Medium: return {0x5000, 0x9000, 60};
    case HapticType::Heavy: return {0xC000, 0xC000, 90};
    case HapticType::Success: return {0x3000, 0xFFFF, 150};
    case HapticType::Failure: return {0xFFFF, 0x2000, 250};
  }
  return {0, 0, 0};
}

}  // namespace

GamepadRumbleHaptics::GamepadRumbleHaptics() { _sdlStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

GamepadRumbleHaptics::~GamepadRumbleHaptics() {
  if (_controller) SDL_GameControllerClose(_controller);
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

_SDL_GameController* GamepadRumbleHaptics::Controller() {
  if (!_sdlStarted) return nullptr;
  if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
  if (_controller) {
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if ((_controller = SDL_GameControllerOpen(i))) break;
  }
  return _controller;
}

void GamepadRumbleHaptics::Play(HapticType type) {
  SDL_GameController* controller = Controller();
  if (!controller) return;
  const Rumble r = RumbleFor(type);
  // Controllers without rumble refuse; that is not an error for the game.
  SDL_GameControllerRumble(controller, r.low, r.high, r.ms);
}

}  // namespace engine
