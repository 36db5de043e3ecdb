/*
 * Keeps two on/off switches in the preference store and pushes their state to the music and
 * haptics components. Awake looks up the music and publishes this object as Current; Start then
 * applies the stored values. A toggle stores the new value before applying it, so the choice is
 * kept even when there is nothing to apply it to.
 */
#include "services/settings/Settings.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "services/haptics/HapticSystem.h"

engine::Ref<Settings> Settings::Current;

namespace {
constexpr int kOn = 1;
constexpr int kOff = 2;
}  // namespace

void Settings::Awake() {
  _bgMusic = engine::RefOf(GetWorld().FindFirst<BackgroundMusic>());
  Current = engine::RefOf(this);
}

void Settings::Start() {
  ApplyVibration(HasVibrationOn());
  ApplyMusic(HasMusicOn());
}

bool Settings::HasMusicOn() const { return Prefs().GetInt(MusicKey(), kOn) == kOn; }

bool Settings::HasVibrationOn() const { return Prefs().GetInt(VibrationKey(), kOn) == kOn; }

void Settings::ToggleMusic() {
  const int stored = Prefs().GetInt(MusicKey(), kOn);
  // An absent key reads as 1, so the first toggle stores 2 and the next one 1. A stored 3, say,
  // returns here without a write.
  if (stored != kOn && stored != kOff) return;
  const bool on = stored == kOff;
  Prefs().SetInt(MusicKey(), on ? kOn : kOff);
  ApplyMusic(on);
}

void Settings::ToggleVibration() {
  const int stored = Prefs().GetInt(VibrationKey(), kOn);
  if (stored != kOn && stored != kOff) return;
  const bool on = stored == kOff;
  Prefs().SetInt(VibrationKey(), on ? kOn : kOff);
  ApplyVibration(on);
}

// The scenes are to hold a BackgroundMusic and a HapticSystem wherever Settings is; without
// them the switch is still stored, and the log says what could not be applied.
void Settings::ApplyMusic(bool on) {
  auto* music = _bgMusic.Get();
  if (!music) {
    GetLog().Warning("Settings: no BackgroundMusic in the loaded scenes; the music switch is not applied");
    return;
  }
  if (on)
    music->Activate();
  else
    music->Deactivate();
}

void Settings::ApplyVibration(bool on) {
  auto* haptics = HapticSystem::Current.Get();
  if (!haptics) {
    GetLog().Warning("Settings: no HapticSystem; the vibration switch is not applied");
    return;
  }
  haptics->HapticsAllowed(on);
}
