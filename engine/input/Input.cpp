#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
constexpr const char* kNames[] = {
    "space", "return", "escape", "tab", "backspace", "up", "down", "left", "right",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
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

void Input::SetKey(Key key, bool down) {
  const auto i = Index(key);
  if (down && !_raw[i]) _pressed[i] = true;
  if (!down && _raw[i]) _released[i] = true;
  _raw[i] = down;
}

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= 3) return;
  const auto i = static_cast<std::size_t>(button);
  if (down && !_rawMouseBtn[i]) _mousePressed[i] = true;
  if (!down && _rawMouseBtn[i]) _mouseReleased[i] = true;
  _rawMouseBtn[i] = down;
}

void Input::SetJoystick(const glm::vec2& axes) {
  _joystick = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::BeginFrame() {
  for (std::size_t i = 0; i < kKeys; ++i) {
    // A press and release between two frames still counts as down this frame.
    _down[i] = _pressed[i];
    _up[i] = _released[i];
    _held[i] = _raw[i] || _pressed[i];
    _pressed[i] = _released[i] = false;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    _mouseDown[i] = _mousePressed[i];
    _mouseUp[i] = _mouseReleased[i];
    _mouseHeld[i] = _rawMouseBtn[i] || _mousePressed[i];
    _mousePressed[i] = _mouseReleased[i] = false;
  }
  _mouse = _rawMouse;
}

float Input::GetAxis(const std::string& name) const {
  float v = 0.0f;
  if (name == "Horizontal") {
    if (GetKey(Key::Right) || GetKey(Key::D)) v += 1.0f;
    if (GetKey(Key::Left) || GetKey(Key::A)) v -= 1.0f;
  } else if (name == "Vertical") {
    if (GetKey(Key::Up) || GetKey(Key::W)) v += 1.0f;
    if (GetKey(Key::Down) || GetKey(Key::S)) v -= 1.0f;
  }
  return v;
}

}  // namespace engine
