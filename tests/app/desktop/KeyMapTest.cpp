// SDL key codes and mouse buttons in the engine's terms.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/desktop/KeyMap.h"

namespace apptest {
namespace {

using engine::Key;

// Checks the two functions that turn SDL codes into the engine's. KeyFromSdl returns an optional
// that is empty for a key with no counterpart, and MouseButtonFromSdl returns a number, with -1
// for a button that is left out. The table here includes SDL keys that share one engine key, such
// as the keypad digits, both Enter keys, and Escape with the Android back key.
TEST(KeyMap, MapsTheKeysTheGameReads) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  const Case cases[] = {
      {SDLK_a, Key::A},
      {SDLK_f, Key::F},
      {SDLK_l, Key::L},
      {SDLK_x, Key::X},
      {SDLK_z, Key::Z},
      {SDLK_w, Key::W},
      {SDLK_s, Key::S},
      {SDLK_d, Key::D},
      {SDLK_0, Key::Num0},
      {SDLK_9, Key::Num9},
      {SDLK_KP_0, Key::Num0},
      {SDLK_KP_5, Key::Num5},
      {SDLK_SPACE, Key::Space},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_TAB, Key::Tab},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
  };
  for (const Case& c : cases) {
    const auto key = app::KeyFromSdl(c.sdl);
    ASSERT_TRUE(key.has_value()) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(*key, c.key) << SDL_GetKeyName(c.sdl) << " became " << engine::KeyName(*key);
  }
}

TEST(KeyMap, EveryLetterAndDigitLandsOnItsOwnKey) {
  for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) {
    const auto key = app::KeyFromSdl(k);
    ASSERT_TRUE(key.has_value());
    // SDL's letter codes are the lower-case ASCII characters, so the code itself gives the
    // expected name: SDLK_a is 97, which is "a".
    EXPECT_EQ(std::string(engine::KeyName(*key)), std::string(1, static_cast<char>(k)));
  }
  for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
    EXPECT_EQ(std::string(engine::KeyName(*app::KeyFromSdl(k))), std::string(1, static_cast<char>(k)));
}

TEST(KeyMap, OtherKeysAreLeftOut) {
  for (SDL_Keycode k : {SDLK_F1, SDLK_LSHIFT, SDLK_LCTRL, SDLK_PERIOD, SDLK_UNKNOWN})
    EXPECT_FALSE(app::KeyFromSdl(k).has_value()) << SDL_GetKeyName(k);
}

TEST(KeyMap, MouseButtonsFollowTheEngineNumbering) {
  EXPECT_EQ(app::MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  // SDL numbers the middle button 2 and the right one 3, so merely subtracting one would swap
  // these two.
  EXPECT_EQ(app::MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(app::MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(app::MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

}  // namespace
}  // namespace apptest
