#include "lib/player/PlayerBase.h"

#include "engine/scene/Object.h"

namespace Taloro::Player {

void PlayerBase::Awake() {
  if (!_animator && _usesAnimator) _animator = engine::RefOf(GetObject().GetComponentInChildren<engine::Animator>(true));
}

void PlayerBase::SetWin() {
  if (_usesAnimator && _animator) _animator->SetTrigger("SetWin");
}

void PlayerBase::SetFail() {
  if (_usesAnimator && _animator) _animator->SetTrigger("SetFail");
}

}  // namespace Taloro::Player
