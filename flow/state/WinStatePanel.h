#pragma once
#include "flow/state/StatePanel.h"

namespace Taloro::StateManagement {

class WinStatePanel : public StatePanel {
 public:
  /// Keeps the parameters (only WinStateParams; anything else counts as none) and shows the content.
  void Activate(std::shared_ptr<StatePanelParamsBase> additionalParams) override {
    _currentParams = std::dynamic_pointer_cast<WinStateParams>(additionalParams);
    ShowContent();
  }
  void ContinueButtonClicked() {
    if (_currentParams && _currentParams->OnContinueButtonClicked) _currentParams->OnContinueButtonClicked();
  }
  void RestartButtonClicked() {
    if (_currentParams && _currentParams->OnRestartButtonClicked) _currentParams->OnRestartButtonClicked();
  }

 private:
  std::shared_ptr<WinStateParams> _currentParams;
};

}  // namespace Taloro::StateManagement
