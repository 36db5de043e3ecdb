/*
 * Maps SDL key codes and mouse buttons to the engine's own numbers; keys without a counterpart
 * give nullopt, other buttons -1.
 */
#include "app/desktop/KeyMap.h"

#include <SDL2/SDL_mouse.h>

namespace app {

std::optional<engine::Key> KeyFromSdl(SDL_Keycode key) {
  using engine::Key;
  // Ranges map by distance, SDLK_c to Key::A + 2, so engine::Key has to list its letters and its
  // digits in unbroken order.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (key - SDLK_KP_1));
  switch (key) {
    // SDL puts keypad 0 after keypad 9, outside the range above.
    case SDLK_KP_0: return Key::Num0;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

// SDL numbers middle 2 and right 3, so subtracting one would swap them.
int MouseButtonFromSdl(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace app
