#pragma once
// Immediate-mode debug buttons. Components call Button() from OnDebugGui; the front end
// draws the buttons, a headless run presses them through Press().
#include <string>
#include <vector>

namespace engine {

class DebugGui {
 public:
  /// True when the named button was pressed since the last frame's debug pass.
  bool Button(const std::string& label);
  /// Front ends and scripts: press a button for the next debug pass.
  void Press(const std::string& label) { _pressed.push_back(label); }
  /// Called by the front end after each debug pass.
  void EndPass();
  const std::vector<std::string>& LastButtons() const { return _lastButtons; }

 private:
  std::vector<std::string> _pressed;
  std::vector<std::string> _buttons;
  std::vector<std::string> _lastButtons;
};

}  // namespace engine
