#pragma once
// Base of the state panels; a panel never switches its own content off.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "flow/state/StatePanelParams.h"

namespace Taloro::StateManagement {

class StatePanel : public engine::Component {
 public:
  // By value: the panels that take parameters keep them.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void Activate(std::shared_ptr<StatePanelParamsBase> /*additionalParams*/) {}

  // Editor data: the panel's visible part.
  engine::Ref<engine::Object> _content;

 protected:
  void ShowContent() {
    if (_content) _content->SetActive(true);
  }
};

}  // namespace Taloro::StateManagement
