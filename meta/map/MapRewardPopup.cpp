#include "meta/map/MapRewardPopup.h"

#include <string>

void MapRewardPopup::AssignData(const LevelMapData& entry) {
  if (entry.GemReward > 0 && _gemsTitle) _gemsTitle->SetText(std::to_string(entry.GemReward));
  if (entry.GoldReward > 0 && _goldTitle) _goldTitle->SetText(std::to_string(entry.GoldReward));
}
