/*
 * Steers a character between lanes: a swipe from the connected input picks the next lane, and
 * Update slides the local position towards that lane's marker at a steady speed.
 */
#include "lib/player/LaneRunnerPlayerBase.h"

#include "engine/time/Time.h"

namespace Taloro::Player {

void LaneRunnerPlayerBase::OnEnable() {
  if (_touchInput) _swipe = engine::Connect(_touchInput->SwipeEvent, [this](SwipeType s) { ChangeDirection(s); });
}

void LaneRunnerPlayerBase::OnDisable() { _swipe.Reset(); }

// The lane is cleared first, so a type missing from the list leaves no lane and Update stands
// still. With duplicates the first entry wins.
void LaneRunnerPlayerBase::SetPlayerPosition(PlayerPositionType type) {
  _currentPlayerPosition.reset();
  for (const PlayerPosition& p : _playerPositionsList) {
    if (p.Type == type) {
      _currentPlayerPosition = p;
      return;
    }
  }
}

void LaneRunnerPlayerBase::ChangeDirection(SwipeType swipeType) {
  if (!_currentPlayerPosition) SetPlayerPosition(PlayerPositionType::Center);
  // Without a centre lane there is still no lane: steer from the centre all the same.
  const PlayerPositionType lane = _currentPlayerPosition ? _currentPlayerPosition->Type : PlayerPositionType::Center;
  // One swipe moves one lane: Right leads from Left to Center and from Center to Right, and at the
  // Right lane it changes nothing.
  PlayerPositionType next = lane;
  if (swipeType == SwipeType::Right) {
    next = lane == PlayerPositionType::Left ? PlayerPositionType::Center : PlayerPositionType::Right;
  } else if (swipeType == SwipeType::Left) {
    next = lane == PlayerPositionType::Right ? PlayerPositionType::Center : PlayerPositionType::Left;
  } else {
    return;
  }
  SetPlayerPosition(next);
}

void LaneRunnerPlayerBase::Update() {
  if (!_currentPlayerPosition || !_currentPlayerPosition->Location) return;
  engine::Transform& t = GetTransform();
  const glm::vec3 from = t.LocalPosition();
  const glm::vec3 to = _currentPlayerPosition->Location->GetTransform().LocalPosition();
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  const float step = _laneChangeSpeed * GetTime().deltaTime;
  // Landing on the marker when it is within one step avoids overshooting and dividing by zero.
  t.SetLocalPosition(length <= step || length == 0.0f ? to : from + d / length * step);
}

}  // namespace Taloro::Player
