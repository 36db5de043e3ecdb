#pragma once
// One slot of the level map as authored: the level it loads and what it pays when that
// level is won as the current one.
#include <cstdint>
#include <string>

enum class LevelSegmentType : std::int32_t { Default = 0 };

/// The most coins or gems one slot pays, authored or continued by rule.
inline constexpr int kMaxMapReward = 1'000'000;

struct LevelMapData {
  int LevelIndex = 1;
  int GoldReward = 0;
  int GemReward = 0;
  std::string StringReward;
};
