#pragma once
// Input of one world: keys, mouse, touches, the axes and the on-screen joystick. Front ends
// and scripts feed raw state in at any time; BeginFrame latches it once per frame.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key : std::uint8_t {
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Count
};

/// The key named as in scripts ("space", "a", "left", "return", "1"...), if any.
std::optional<Key> KeyFromName(const std::string& name);
const char* KeyName(Key key);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- Feeding (front end, scripts, tests) ----
  void SetKey(Key key, bool down);
  void SetMouseButton(int button, bool down);
  void SetMousePosition(const glm::vec2& pos) { _rawMouse = pos; }
  void SetTouches(std::vector<Touch> touches) { _touches = std::move(touches); }
  /// The on-screen joystick's two axes, each kept within -1..1 (a value that is not a
  /// number reads as 0).
  void SetJoystick(const glm::vec2& axes);
  void SetScreenSize(const glm::vec2& size) { _screen = size; }

  /// Latches what was fed since the last frame. The world calls it once per frame.
  void BeginFrame();

  // ---- Reading (components) ----
  bool GetKey(Key key) const { return _keys[Index(key)].held; }
  /// True in the frame the key went down. A press and release between two frames reads
  /// as down (and held) in one frame and up in the next, so no reader misses either.
  bool GetKeyDown(Key key) const { return _keys[Index(key)].down; }
  bool GetKeyUp(Key key) const { return _keys[Index(key)].up; }
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && _mouse3[b].held; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && _mouse3[b].down; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && _mouse3[b].up; }
  glm::vec2 MousePosition() const { return _mouse; }
  const std::vector<Touch>& Touches() const { return _touches; }
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  /// "Horizontal" or "Vertical": arrow keys and WASD, -1..1.
  float GetAxis(const std::string& name) const;
  glm::vec2 Joystick() const { return _joystick; }
  glm::vec2 ScreenSize() const { return _screen; }

 private:
  /// One key or button: what was fed since the last frame, and what this frame reads.
  struct Button {
    bool raw = false, pressed = false, released = false, deferredUp = false;
    bool held = false, down = false, up = false;
    void Set(bool isDown);
    void Latch();
  };
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<Button, kKeys> _keys{};
  std::array<Button, 3> _mouse3{};
  glm::vec2 _rawMouse{0.0f}, _mouse{0.0f};
  std::vector<Touch> _touches;
  glm::vec2 _joystick{0.0f};
  glm::vec2 _screen{1280.0f, 720.0f};
};

}  // namespace engine
