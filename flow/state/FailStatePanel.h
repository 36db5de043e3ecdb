#pragma once
#include "flow/state/StatePanel.h"

namespace Taloro::StateManagement {

class FailStatePanel : public StatePanel {
 public:
  /// Keeps the parameters (only FailStateParams; anything else counts as none) and shows the content.
  void Activate(std::shared_ptr<StatePanelParamsBase> additionalParams) override {
    _currentParams = std::dynamic_pointer_cast<FailStateParams>(additionalParams);
    ShowContent();
  }
  void RestartButtonClicked() {
    if (_currentParams && _currentParams->OnRestartButtonClicked) _currentParams->OnRestartButtonClicked();
  }

 private:
  std::shared_ptr<FailStateParams> _currentParams;
};

}  // namespace Taloro::StateManagement
