/*
 * Carries out level state changes through SetState, which finds the entry for the requested state,
 * stores it as current, then blocks or frees the player, toggles the listed objects and starts
 * that state's work. Warmup, Fail and Win do theirs in sequences, Gameplay is handled inline, and
 * Finishing and Paused have none. Awake hands the game prefix to the plugins before it enters
 * Warmup. The sequences find their panel and delay through CurrentStateConfig, so SetState must
 * store the index before it starts them.
 */
#include "flow/state/GameStateMachine.h"

#include <memory>

#include "engine/scene/World.h"
#include "flow/progression/LevelProgression.h"

namespace Taloro::StateManagement {

const char* ToString(GameState state) {
  switch (state) {
    case GameState::Warmup: return "Warmup";
    case GameState::Gameplay: return "Gameplay";
    case GameState::Finishing: return "Finishing";
    case GameState::Fail: return "Fail";
    case GameState::Win: return "Win";
    case GameState::Paused: return "Paused";
  }
  return "Unknown";
}

// Null until the first accepted SetState, while the index is still -1. The pointer goes into the
// vector, so resizing the list invalidates it.
const StateConfigurables* GameStateMachine::CurrentStateConfig() const {
  if (_currentStateConfig < 0) return nullptr;
  return &_stateConfigurablesList[static_cast<std::size_t>(_currentStateConfig)];
}

GameState GameStateMachine::CurrentState() const {
  const auto* c = CurrentStateConfig();
  return c ? c->Type() : GameState::Warmup;
}

void GameStateMachine::Awake() {
  using Components::Progression::LevelProgression;
  auto* progression = LevelProgression::Current.Get();
  const std::string prefix = progression ? progression->GetGamePrefix() : std::string();
  for (auto& plugin : _plugins)
    if (plugin) plugin->Initialize(prefix);
  SetState(GameState::Warmup, "");
}

void GameStateMachine::Start() { GetWorld().SetTargetFrameRate(60); }

void GameStateMachine::SetState(GameState state, const std::string& reason) {
  // Tests the entry rather than CurrentState(), which answers Warmup even before the first change
  // and would make Awake's SetState(Warmup) look like a repeat. Fail and Win are final: a Fail
  // requested after Win is dropped here.
  if (const auto* current = CurrentStateConfig()) {
    const GameState t = current->Type();
    if (t == state || t == GameState::Fail || t == GameState::Win) return;
  }
  int found = -1;
  for (std::size_t i = 0; i < _stateConfigurablesList.size(); ++i) {
    if (_stateConfigurablesList[i].Type() == state) {
      found = static_cast<int>(i);
      break;
    }
  }
  if (found < 0) {
    // The scene data must configure every state it sets; refuse rather than run unconfigured.
    GetLog().Error(std::string("GameStateMachine: no configuration for state ") + ToString(state));
    return;
  }
  // Read before the index is overwritten, or the trace would give the new state as its own origin.
  const GameState previous = CurrentState();
  const bool hadState = _currentStateConfig >= 0;
  _lastStateChangeReason = reason;
  _currentStateConfig = found;
  const StateConfigurables& config = _stateConfigurablesList[static_cast<std::size_t>(found)];

  auto& trace = GetWorld().GetTrace();
  if (trace.Enabled())
    trace.Record("state", {{"state", ToString(state)},
                           {"from", hadState ? nlohmann::json(ToString(previous)) : nlohmann::json(nullptr)},
                           {"reason", reason}});

  if (_playerBase) _playerBase->SetActionsBlocked(state != GameState::Gameplay);

  // Disabling comes first, so an object in both lists ends up active.
  for (const auto& o : config.ObjectsToDisableList())
    if (o) o->SetActive(false);
  for (const auto& o : config.ObjectsToEnableList())
    if (o) o->SetActive(true);

  switch (state) {
    case GameState::Warmup: StartSequence(WarmupSequence()); break;
    case GameState::Gameplay:
      if (_playerBase) _playerBase->StartGameplay();
      OnStateEnter(GameState::Gameplay);
      break;
    case GameState::Fail: StartSequence(FailSequence()); break;
    case GameState::Win: StartSequence(WinSequence()); break;
    case GameState::Finishing:
    case GameState::Paused: break;
  }
}

engine::Sequence GameStateMachine::WarmupSequence() {
  OnStateEnter(GameState::Warmup);
  if (_playerBase) _playerBase->Warmup();
  if (const auto* c = CurrentStateConfig(); c && c->Panel()) c->Panel()->Activate(nullptr);
  // Makes this function a coroutine: it has no co_await, and without this line it would return no
  // Sequence.
  co_return;
}

engine::Sequence GameStateMachine::FailSequence() {
  OnStateEnter(GameState::Fail);
  if (_playerBase) _playerBase->SetFail();
  // Fail is final, so this entry is still the current one when the wait ends.
  const auto* config = CurrentStateConfig();
  co_await engine::wait::Seconds(config ? config->PanelActivationTime() : 0.0f);
  if (config && config->Panel()) {
    auto params = std::make_shared<FailStateParams>();
    params->OnRestartButtonClicked = [this] { RestartLevel(); };
    config->Panel()->Activate(params);
  }
}

engine::Sequence GameStateMachine::WinSequence() {
  OnStateEnter(GameState::Win);
  if (_playerBase) _playerBase->SetWin();
  const auto* config = CurrentStateConfig();
  co_await engine::wait::Seconds(config ? config->PanelActivationTime() : 0.0f);
  if (config && config->Panel()) {
    auto params = std::make_shared<WinStateParams>();
    params->OnRestartButtonClicked = [this] { RestartLevel(); };
    params->OnContinueButtonClicked = [this] { StartNextLevel(); };
    config->Panel()->Activate(params);
  }
}

}  // namespace Taloro::StateManagement
