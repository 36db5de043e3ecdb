#pragma once
// What a loaded scene offers the level progression: the level it was opened for. The level
// controller and the level map implement it, so the progression needs neither of them.

namespace Taloro::Components::Progression {

class ILevelContextReceiver {
 public:
  virtual ~ILevelContextReceiver() = default;
  /// Called once, after the scene has loaded: the map level it was opened for, whether
  /// winning it unlocks the next one, and whether its slot still holds a reward.
  virtual void ReceiveLevelContext(bool canUnlockLevel, int level, bool hasReward) = 0;
};

}  // namespace Taloro::Components::Progression
