/*
 * While enabled, routes presses to StopActions and releases to StartActions; without an input
 * reference nothing is connected.
 */
#include "lib/player/SimpleTouchPlayerBase.h"

namespace Taloro::Player {

void SimpleTouchPlayerBase::OnEnable() {
  if (!_playerInput) return;
  _began = engine::Connect(_playerInput->TouchBeganEvent, [this](glm::vec3 p) { StopActions(p); });
  _ended = engine::Connect(_playerInput->TouchEndedEvent, [this] { StartActions(); });
}

void SimpleTouchPlayerBase::OnDisable() {
  _began.Reset();
  _ended.Reset();
}

}  // namespace Taloro::Player
