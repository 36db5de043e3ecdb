/*
 * Matches button labels against queued presses: each match uses up one press, and EndPass drops
 * the presses nothing claimed.
 */
#include "engine/ui/DebugGui.h"

#include <algorithm>

namespace engine {

bool DebugGui::Button(const std::string& label) {
  _buttons.push_back(label);
  auto it = std::find(_pressed.begin(), _pressed.end(), label);
  if (it == _pressed.end()) return false;
  _pressed.erase(it);
  return true;
}

void DebugGui::EndPass() {
  _lastButtons = std::move(_buttons);
  _buttons.clear();
  _pressed.clear();
}

}  // namespace engine
