#include "hole/player/ProgressionSystem.h"

#include <cmath>

#include "engine/prefs/PreferenceStore.h"

void ProgressionSystem::Awake() {
  _cachedLevel = 1;
  Prefs().SetInt(ExpKey(), _cachedLevel);
}

void ProgressionSystem::IncreaseLevel() {
  _cachedLevel = Prefs().GetInt(ExpKey(), 0) + 1;
  Prefs().SetInt(ExpKey(), _cachedLevel);
}

float ProgressionSystem::GetExpNeeded() const {
  return _baseExp * std::pow(_levelExpMultiplier, static_cast<float>(_cachedLevel));
}
