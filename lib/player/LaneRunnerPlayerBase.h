#pragma once
// A runner that changes between three lanes on swipes, sliding to the lane marker's place.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "lib/player/HumanoidPlayerBase.h"
#include "lib/player/PlayerPosition.h"

namespace Taloro::Player {

class LaneRunnerPlayerBase : public HumanoidPlayerBase {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void SetPlayerPosition(PlayerPositionType type);
  /// Replaces the base's per-frame step: slides towards the current lane (no forward motion).
  void Update() override;
  virtual void ChangeDirection(SwipeType swipeType);

  /// The lane it is in or heading for, if any.
  const PlayerPosition* CurrentPlayerPosition() const {
    return _currentPlayerPosition ? &*_currentPlayerPosition : nullptr;
  }

  // Editor data.
  std::vector<PlayerPosition> _playerPositionsList;
  engine::Ref<PlayerInput> _touchInput;
  float _laneChangeSpeed = 0.0f;

 protected:
  std::optional<PlayerPosition> _currentPlayerPosition;

 private:
  engine::Connection _swipe;
};

}  // namespace Taloro::Player
