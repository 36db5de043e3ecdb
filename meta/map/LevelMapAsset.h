#pragma once
// The level map's authored content in one JSON file: slots per block, the slot count of
// each block template in sequence order, and one entry per slot in map order.
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "meta/map/LevelMapData.h"

struct LevelMapAsset {
  int ItemsPerSegment = 10;
  /// Slots of the block template at each block position.
  std::vector<int> SegmentSlots;
  std::vector<LevelMapData> Entries;

  /// Blocks the map creates for its entries: entries / ItemsPerSegment, rounded up.
  int SegmentCount() const;

  /// On failure `out` is left as it was and the error names the file and the field.
  static engine::Status Load(const std::string& path, LevelMapAsset& out);
};
