#include "meta/map/LevelMapExtension.h"

#include <algorithm>
#include <cstdint>

std::vector<LevelMapData> ExtendedMapEntries(std::vector<LevelMapData> entries, int itemsPerSegment, int count) {
  const int authored = static_cast<int>(entries.size());
  if (authored == 0 || itemsPerSegment <= 0 || authored >= count) return entries;
  // The last authored block, whole: a partly filled last block repeats the one before it
  // together with its own entries.
  const int block = std::min(itemsPerSegment, authored);
  const int lastStart = authored - block;
  auto at = [&](int k) -> const LevelMapData& { return entries[static_cast<std::size_t>(k)]; };
  entries.reserve(static_cast<std::size_t>(count));
  for (int k = authored; k < count; ++k) {
    const int offset = (k - lastStart) % block;
    const int blocksOn = (k - lastStart) / block;
    const LevelMapData& model = at(lastStart + offset);
    // The step per block, from the block before the last; none when there is only one.
    const int before = lastStart + offset - block;
    const int goldStep = before >= 0 ? std::max(0, model.GoldReward - at(before).GoldReward) : 0;
    const int gemStep = before >= 0 ? std::max(0, model.GemReward - at(before).GemReward) : 0;
    LevelMapData e;
    e.LevelIndex = k + 1;
    // Far on the steps would outgrow an int: the rewards stop at the most a slot pays.
    const auto raised = [blocksOn](int reward, int step) {
      return static_cast<int>(
          std::min<std::int64_t>(kMaxMapReward, std::int64_t{reward} + std::int64_t{step} * blocksOn));
    };
    e.GoldReward = raised(model.GoldReward, goldStep);
    e.GemReward = raised(model.GemReward, gemStep);
    e.StringReward = model.StringReward;
    entries.push_back(std::move(e));
  }
  return entries;
}
