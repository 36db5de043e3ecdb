/*
 * Fills in input and animator references left unset, and passes wins and failures on as animator
 * triggers.
 */
#include "lib/player/PlayerBase.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Taloro::Player {

void PlayerBase::Awake() {
  if (!_playerInput) _playerInput = engine::RefOf(GetWorld().FindFirst<PlayerInput>());
  // The search through the children is skipped for players that don't use an animator.
  if (!_animator && _usesAnimator)
    _animator = engine::RefOf(GetObject().GetComponentInChildren<engine::Animator>(true));
}

void PlayerBase::SetWin() {
  if (_usesAnimator && _animator) _animator->SetTrigger("SetWin");
}

void PlayerBase::SetFail() {
  if (_usesAnimator && _animator) _animator->SetTrigger("SetFail");
}

}  // namespace Taloro::Player
