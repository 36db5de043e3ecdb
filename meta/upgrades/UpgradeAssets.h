#pragma once
// The game's three upgrades, read from one JSON file each, named after the upgrade's id.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "meta/upgrades/Upgrade.h"

namespace Taloro::UpgradeSystem {

inline constexpr const char* kSizeUpgradeID = "Upgrade_size";
inline constexpr const char* kSpeedUpgradeID = "Upgrade_speed";
inline constexpr const char* kTimeLimitUpgradeID = "Upgrade_time_limit";
/// In the order of the upgrade panel's rows.
inline constexpr std::array<const char*, 3> kUpgradeIDs = {kSizeUpgradeID, kSpeedUpgradeID, kTimeLimitUpgradeID};

/// Reads directory/<id>.json for each id, in order; each file's UpgradeID must be its id.
/// On failure `out` is left as it was and the error names the file and the field.
engine::Status LoadUpgradeAssets(const std::string& directory, const std::vector<std::string>& ids,
                                 std::vector<std::shared_ptr<const Upgrade>>& out);

/// The same for the three ids above.
engine::Status LoadUpgradeAssets(const std::string& directory, std::vector<std::shared_ptr<const Upgrade>>& out);

}  // namespace Taloro::UpgradeSystem
