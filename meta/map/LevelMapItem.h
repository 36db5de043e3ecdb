#pragma once
// One slot of the level map: its number, lock and current-level marks, and the rewards
// it pays. A tap on an unlocked slot is handed to the map through OnClicked.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class LevelMapItem : public engine::Component {
 public:
  int MapIndex() const { return _mapIndex; }
  bool IsLocked() const { return _isLocked; }

  /// skinReward is a picture name; the map never passes one.
  void SetData(int mapIndex, bool isLocked, float goldReward, float gemReward,
               const std::optional<std::string>& skinReward, bool isSelected);
  /// Hides the slot's object.
  void Deactivate();
  /// The slot's button: ignored while locked.
  void OnLevelClicked();

  std::function<void(LevelMapItem&)> OnClicked;

  // Editor data.
  std::string _normalIcon;
  std::string _lockedIcon;
  engine::Ref<engine::Image> _mainImage;
  engine::Ref<engine::Label> _levelTitle;
  engine::Ref<engine::Object> _lockObj;
  engine::Ref<engine::Object> _rewardObj;
  engine::Ref<engine::Object> _goldRewardObj;
  engine::Ref<engine::Object> _gemRewardObj;
  engine::Ref<engine::Object> _skinRewardObj;
  engine::Ref<engine::Object> _selectedObj;
  /// The mark of a won level: shown on a slot neither locked nor current.
  engine::Ref<engine::Object> _doneObj;
  engine::Ref<engine::Image> _skinRewardIcon;
  engine::Ref<engine::Label> _goldRewardTitle;
  engine::Ref<engine::Label> _gemRewardTitle;

 private:
  int _mapIndex = 0;
  bool _isLocked = false;
};
