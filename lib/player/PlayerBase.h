#pragma once
// Base of the player controllers that the game state machine drives.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "flow/state/StateDrivenPlayer.h"
#include "lib/input/PlayerInput.h"

namespace Taloro::Player {

class PlayerBase : public engine::Component, public StateManagement::StateDrivenPlayer {
 public:
  bool ActionsBlocked() const { return _actionsBlocked; }

  void SetActionsBlocked(bool value) override { _actionsBlocked = value; }
  virtual void SetLevel(int /*value*/) {}
  void Warmup() override {}
  virtual void OnUpdate() {}
  void StartGameplay() override {}
  /// Fires the animator trigger "SetWin" when an animator is in use.
  void SetWin() override;
  /// Fires the animator trigger "SetFail" when an animator is in use.
  void SetFail() override;

  void Awake() override;
  void Update() override { OnUpdate(); }

  // Editor data; the input and the animator are found at creation when not set.
  engine::Ref<PlayerInput> _playerInput;
  bool _usesAnimator = false;
  engine::Ref<engine::Animator> _animator;

 private:
  bool _actionsBlocked = false;
};

}  // namespace Taloro::Player
