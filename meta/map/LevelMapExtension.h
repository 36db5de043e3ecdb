#pragma once
// The map has no end: past the authored entries it continues by rule. Each added entry
// takes the reward of the entry at the same place in the last authored block, raised by
// the step between the last two authored blocks for every block further on, and carries
// its own slot number as its level.
#include <vector>

#include "meta/map/LevelMapData.h"

/// The entries with entries added by rule until there are at least `count`. Unchanged when
/// there are already enough, or when nothing can be continued (no entry, no block size).
std::vector<LevelMapData> ExtendedMapEntries(std::vector<LevelMapData> entries, int itemsPerSegment, int count);
