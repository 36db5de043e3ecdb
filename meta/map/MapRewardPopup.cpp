/*
 * Writes the paid gem and gold amounts into the popup's labels and hides the label of a currency
 * that paid nothing; unset labels are skipped.
 */
#include "meta/map/MapRewardPopup.h"

#include <string>

void MapRewardPopup::AssignData(const LevelMapData& entry) {
  if (entry.GemReward > 0 && _gemsTitle) _gemsTitle->SetText(std::to_string(entry.GemReward));
  if (entry.GoldReward > 0 && _goldTitle) _goldTitle->SetText(std::to_string(entry.GoldReward));
  // The popup lists only what was paid: no "0" row.
  if (_gemsTitle) _gemsTitle->GetObject().SetActive(entry.GemReward > 0);
  if (_goldTitle) _goldTitle->GetObject().SetActive(entry.GoldReward > 0);
}
