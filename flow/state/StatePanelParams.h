#pragma once
// Parameters the state machine hands to the Win and Fail panels.
#include <functional>

namespace Taloro::StateManagement {

struct StatePanelParamsBase {
  virtual ~StatePanelParamsBase() = default;
};

struct WinStateParams : StatePanelParamsBase {
  std::function<void()> OnRestartButtonClicked;
  std::function<void()> OnContinueButtonClicked;
};

struct FailStateParams : StatePanelParamsBase {
  std::function<void()> OnRestartButtonClicked;
};

}  // namespace Taloro::StateManagement
