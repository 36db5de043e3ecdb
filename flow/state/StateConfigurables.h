/*
 * Pairs one GameState with the scene changes that entering it causes. GameStateMachine keeps a
 * list of these and uses the first whose Type() matches, so a second entry for the same state has
 * no effect. There are no setters: the constructor takes the values and the machine reads them
 * through const getters.
 */
#pragma once
// What entering one state switches: objects off, objects on, the panel and its delay.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "flow/state/GameState.h"
#include "flow/state/StatePanel.h"

namespace Taloro::StateManagement {

class StateConfigurables {
 public:
  StateConfigurables(GameState type, std::vector<engine::Ref<engine::Object>> objectsToDisable,
                     std::vector<engine::Ref<engine::Object>> objectsToEnable, engine::Ref<StatePanel> panel = {},
                     float panelActivationTime = 0.0f)
      : _type(type),
        _objectsToDisableList(std::move(objectsToDisable)),
        _objectsToEnableList(std::move(objectsToEnable)),
        _panel(std::move(panel)),
        _panelActivationTime(panelActivationTime) {}

  GameState Type() const { return _type; }
  const std::vector<engine::Ref<engine::Object>>& ObjectsToDisableList() const { return _objectsToDisableList; }
  const std::vector<engine::Ref<engine::Object>>& ObjectsToEnableList() const { return _objectsToEnableList; }
  StatePanel* Panel() const { return _panel.Get(); }
  // In seconds. Waited out before the Win and Fail panels; Warmup activates its panel without
  // reading it.
  float PanelActivationTime() const { return _panelActivationTime; }

 private:
  GameState _type;
  std::vector<engine::Ref<engine::Object>> _objectsToDisableList;
  std::vector<engine::Ref<engine::Object>> _objectsToEnableList;
  engine::Ref<StatePanel> _panel;
  float _panelActivationTime;
};

}  // namespace Taloro::StateManagement
