#pragma once
// SDL's keys and mouse buttons in the engine's terms.
#include <optional>

#include <SDL2/SDL_keycode.h>

#include "engine/input/Input.h"

namespace app {

/// The engine key for an SDL key code (letters, digits, arrows, space, return and the
/// keypad's enter, escape, tab, backspace), or none.
std::optional<engine::Key> KeyFromSdl(SDL_Keycode key);
/// SDL's left, right and middle buttons as the engine's 0, 1 and 2; -1 for the others.
int MouseButtonFromSdl(int sdlButton);

}  // namespace app
