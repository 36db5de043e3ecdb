/*
 * Turns raw key and mouse feeds into per-frame held, down and up flags, and maps keys to and from
 * their names. Setters record edges in a Button as they arrive, and BeginFrame latches them
 * together with the mouse position. Touches, joystick and screen size skip the latch, so readers
 * see a new value at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
// The order must follow the Key enum, since both lookups use the enum value as the index. The
// assertion below checks only the number of names.
constexpr const char* kNames[] = {"space", "return", "escape", "tab", "backspace", "up", "down", "left", "right",
                                  "a",     "b",      "c",      "d",   "e",         "f",  "g",    "h",    "i",
                                  "j",     "k",      "l",      "m",   "n",         "o",  "p",    "q",    "r",
                                  "s",     "t",      "u",      "v",   "w",         "x",  "y",    "z",    "0",
                                  "1",     "2",      "3",      "4",   "5",         "6",  "7",    "8",    "9"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "enter") lower = "return";
  for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i)
    if (lower == kNames[i]) return static_cast<Key>(i);
  return std::nullopt;
}

const char* KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

// Only a change of raw counts as an edge, so repeated downs for a held key do not press it again.
void Input::Button::Set(bool isDown) {
  if (isDown && !raw) pressed = true;
  if (!isDown && raw) released = true;
  raw = isDown;
}

void Input::Button::Latch() {
  // Pressed and released again since the last frame: down now, the up next frame (and
  // an earlier release of a key held last frame shows now).
  const bool tapped = pressed && released && !raw;
  // Read before held is overwritten below: it tells whether a release belongs to a press that an
  // earlier frame already showed.
  const bool wasHeld = held;
  down = pressed;
  // Uses deferredUp from the previous latch, so it must run before that is set anew. A tap between
  // frames gives down and held now with up false; the next latch gives up true and held false.
  up = deferredUp || (released && (!tapped || wasHeld));
  held = raw || pressed;
  deferredUp = tapped;
  pressed = released = false;
}

void Input::SetKey(Key key, bool down) { _keys[Index(key)].Set(down); }

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= 3) return;
  _mouse3[static_cast<std::size_t>(button)].Set(down);
}

void Input::SetJoystick(const glm::vec2& axes) {
  // std::clamp would pass a NaN through, because its comparisons are all false.
  auto clamp = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); };
  _joystick = {clamp(axes.x), clamp(axes.y)};
}

void Input::BeginFrame() {
  for (Button& b : _keys) b.Latch();
  for (Button& b : _mouse3) b.Latch();
  _mouse = _rawMouse;
}

float Input::GetAxis(const std::string& name) const {
  float v = 0.0f;
  if (name == "Horizontal") {
    // Two keys for one direction count once, and opposite directions cancel to 0.
    if (GetKey(Key::Right) || GetKey(Key::D)) v += 1.0f;
    if (GetKey(Key::Left) || GetKey(Key::A)) v -= 1.0f;
  } else if (name == "Vertical") {
    if (GetKey(Key::Up) || GetKey(Key::W)) v += 1.0f;
    if (GetKey(Key::Down) || GetKey(Key::S)) v -= 1.0f;
  }
  return v;
}

}  // namespace engine
