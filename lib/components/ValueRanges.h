#pragma once
// Small value records of level data: float ranges to draw from and inclusive level ranges.
#include "engine/core/Random.h"

namespace Taloro::Components {

struct MinMaxFloat {
  float Min = 0.0f;
  float Max = 0.0f;
  /// Uniform in [Min, Max].
  float GetRandomValue(engine::Random& rng) const { return rng.Range(Min, Max); }
};

struct FloatRange {
  float Min = 0.0f;
  float Max = 0.0f;
  float GetRandomValue(engine::Random& rng) const { return rng.Range(Min, Max); }
};

struct ProgressionRange {
  int MinLevel = 0;
  int MaxLevel = 0;
  bool Contains(int value) const { return MinLevel <= value && value <= MaxLevel; }
};

}  // namespace Taloro::Components
