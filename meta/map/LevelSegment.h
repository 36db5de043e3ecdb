#pragma once
// One block of the level map, made from a template, with its slots in filling order.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "meta/map/LevelMapData.h"
#include "meta/map/LevelMapItem.h"

class LevelSegment : public engine::Component {
 public:
  // Editor data.
  std::vector<engine::Ref<LevelMapItem>> AvailableSlots;
  LevelSegmentType Type = LevelSegmentType::Default;
};
