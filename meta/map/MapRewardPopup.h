#pragma once
// The popup that tells the map reward just paid.
#include "engine/core/Ref.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widgets.h"
#include "meta/map/LevelMapData.h"

class MapRewardPopup : public engine::Popup {
 public:
  /// A label whose amount is 0 keeps its template text.
  void AssignData(const LevelMapData& entry);

  // Editor data.
  engine::Ref<engine::Label> _gemsTitle;
  engine::Ref<engine::Label> _goldTitle;
};
