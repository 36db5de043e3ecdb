/*
 * Initializes analytics on waking, then asks the current LevelProgression for the map.
 */
#include "flow/progression/EntryInitialization.h"

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "flow/progression/LevelProgression.h"

void EntryInitialization::Awake() { GetAnalytics().Initialize(); }

void EntryInitialization::Start() {
  using Taloro::Components::Progression::LevelProgression;
  // Looked up in Start because LevelProgression sets Current in its own Awake.
  if (auto* progression = LevelProgression::Current.Get()) {
    progression->LoadMapLevel(false, 0);
  } else {
    GetLog().Error("EntryInitialization: the entry scene holds no LevelProgression");
  }
}
