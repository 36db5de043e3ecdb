#pragma once
// The definition asset of one upgrade of the hole: its levels, prices and effect per level.
#include <string>

#include "engine/core/Status.h"

namespace Taloro::UpgradeSystem {

/// Content bounds: levels an upgrade may have, its highest price in coins, and the largest
/// bonus (either sign) it may reach.
inline constexpr int kMaxUpgradeLevel = 1000;
inline constexpr double kMaxUpgradePrice = 1e7;
inline constexpr double kMaxUpgradeBonus = 1e4;

class Upgrade {
 public:
  /// Key part of the stored level, lookup key and analytics suffix.
  std::string UpgradeID;
  /// Shown on the row; suffix of the analytics and advertisement placement names.
  std::string UpgradeName;
  std::string UpgradeDescription;  ///< carried, not read by the game
  std::string UpgradeIcon;         ///< a sprite name; carried, not read by the game
  int MinLevel = 1;                ///< the level a reset writes
  int MaxLevel = 1;                ///< no purchase at or above it
  float DefaultBonus = 0.0f;       ///< carried, not read by the game
  float BonusIncrement = 0.0f;     ///< effect per level, applied by the upgrade's consumer
  float DefaultPrice = 0.0f;
  float PriceIncrement = 0.0f;  ///< added to the price per level

  /// DefaultPrice + PriceIncrement × level.
  float PriceAt(int level) const { return DefaultPrice + PriceIncrement * static_cast<float>(level); }

  /// Reads the JSON asset. UpgradeID and UpgradeName must not be empty; 0 ≤ MinLevel ≤
  /// MaxLevel ≤ kMaxUpgradeLevel with MaxLevel ≥ 1 (a level never stored reads as 1); prices
  /// zero or more and the price at MaxLevel at most kMaxUpgradePrice; the bonus at MaxLevel
  /// within ±kMaxUpgradeBonus; unknown fields are errors. On failure `out` is left as it was and
  /// the error names the file and the field.
  static engine::Status Load(const std::string& path, Upgrade& out);
};

}  // namespace Taloro::UpgradeSystem
