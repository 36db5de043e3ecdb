/*
 * Shows the panel's content as soon as it is activated, ignoring the parameters.
 */
#pragma once
#include "flow/state/StatePanel.h"

namespace Taloro::StateManagement {

class WarmupStatePanel : public StatePanel {
 public:
  void Activate(std::shared_ptr<StatePanelParamsBase>) override { ShowContent(); }
};

}  // namespace Taloro::StateManagement
