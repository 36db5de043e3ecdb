#pragma once
// Base of the player controllers that the game state machine drives.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Taloro::Player {

class PlayerBase : public engine::Component {
 public:
  bool ActionsBlocked() const { return _actionsBlocked; }

  virtual void SetActionsBlocked(bool value) { _actionsBlocked = value; }
  virtual void SetLevel(int /*value*/) {}
  virtual void Warmup() {}
  virtual void OnUpdate() {}
  virtual void StartGameplay() {}
  /// Fires the animator trigger "SetWin" when an animator is in use.
  virtual void SetWin();
  /// Fires the animator trigger "SetFail" when an animator is in use.
  virtual void SetFail();

  void Awake() override;
  void Update() override { OnUpdate(); }

  // Editor data.
  bool _usesAnimator = false;
  engine::Ref<engine::Animator> _animator;

 private:
  bool _actionsBlocked = false;
};

}  // namespace Taloro::Player
