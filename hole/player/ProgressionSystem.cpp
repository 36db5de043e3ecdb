/*
 * Keeps the stored level and its cached copy in step, and works out the experience threshold from
 * the copy.
 */
#include "hole/player/ProgressionSystem.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/prefs/PreferenceStore.h"

void ProgressionSystem::Awake() {
  _cachedLevel = 1;
  Prefs().SetInt(ExpKey(), _cachedLevel);
}

void ProgressionSystem::IncreaseLevel() {
  // The upper bound stops one short of the int32 maximum, leaving room for the + 1.
  _cachedLevel = Prefs().GetIntInRange(ExpKey(), 0, 0, std::numeric_limits<std::int32_t>::max() - 1, GetLog()) + 1;
  Prefs().SetInt(ExpKey(), _cachedLevel);
}

float ProgressionSystem::GetExpNeeded() const {
  return _baseExp * std::pow(_levelExpMultiplier, static_cast<float>(_cachedLevel));
}
