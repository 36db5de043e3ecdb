#pragma once
// The state machine of one level's play: refuses changes that would leave a finished
// level, switches the configured objects, blocks the player outside gameplay, and shows
// the state's panel (the Win and Fail panels after their delay, wired to the hooks).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "flow/state/GameState.h"
#include "flow/state/PluginSystem.h"
#include "flow/state/StateConfigurables.h"
#include "flow/state/StateDrivenPlayer.h"

namespace Taloro::StateManagement {

class GameStateMachine : public engine::Component {
 public:
  /// The type of the current entry; Warmup before the first change.
  GameState CurrentState() const;
  const std::string& LastStateChangeReason() const { return _lastStateChangeReason; }
  virtual void SetState(GameState state, const std::string& reason = "");

  void Awake() override;
  void Start() override;

  // Editor data.
  engine::Ref<StateDrivenPlayer> _playerBase;
  std::vector<StateConfigurables> _stateConfigurablesList;
  std::vector<engine::Ref<PluginSystem>> _plugins;

 protected:
  virtual void OnStateEnter(GameState /*state*/) {}
  virtual void StartNextLevel() {}
  virtual void RestartLevel() {}
  void SetLastStateChangeReason(std::string reason) { _lastStateChangeReason = std::move(reason); }
  const StateConfigurables* CurrentStateConfig() const;

 private:
  engine::Sequence WarmupSequence();
  engine::Sequence FailSequence();
  engine::Sequence WinSequence();

  std::string _lastStateChangeReason;
  int _currentStateConfig = -1;  // index into _stateConfigurablesList
};

}  // namespace Taloro::StateManagement
