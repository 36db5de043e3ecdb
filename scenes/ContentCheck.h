#pragma once
// Reads and checks every content file of the game at start: a bad file stops the game with a
// message naming it and the field, before anything is written, instead of surfacing when a
// level opens.
#include <string>

#include "engine/core/Status.h"

namespace scenes {

/// Game data, sounds, food kinds, the map, the upgrades, the ads settings and every level
/// file up to MaxAvailableLevels.
engine::Status CheckContent(const std::string& assetsDir);

}  // namespace scenes
