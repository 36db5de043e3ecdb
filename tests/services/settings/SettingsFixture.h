#pragma once
// A scene with Settings, a HapticSystem on recording haptics and a BackgroundMusic on a
// silent sound device: what the level scene holds for the switches to apply.
#include <memory>

#include "engine/services/audio/AudioSource.h"
#include "engine/services/audio/SilentAudioDevice.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "flow/progression/GameData.h"
#include "services/audio/BackgroundMusic.h"
#include "services/haptics/HapticSystem.h"
#include "services/settings/Settings.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class SettingsFixture : public WorldFixture {
 protected:
  static constexpr const char* kMusicKey = "GHasMusicOn";
  static constexpr const char* kVibrationKey = "GHasHaptics";

  SettingsFixture() {
    auto h = std::make_unique<engine::RecordingHaptics>();
    haptics = h.get();
    world.Install<engine::HapticsDevice>(std::move(h));
    auto d = std::make_unique<engine::SilentAudioDevice>();
    d->Attach(world);
    world.Install<engine::AudioDevice>(std::move(d));
  }

  /// Builds the scene; with withMusic/withHaptics false, that collaborator is left out.
  void BuildScene(bool withMusic = true, bool withHaptics = true) {
    world.Build([&] {
      if (withHaptics) hapticSystem = &world.CreateObject("Haptics").AddComponent<HapticSystem>();
      if (withMusic) {
        auto& m = world.CreateObject("Music");
        musicSource = &m.AddComponent<engine::AudioSource>();
        music = &m.AddComponent<BackgroundMusic>();
        music->_backgroundClips = {engine::AudioClip::Silent("track", 100.0f)};
        music->_maxVolume = 1.0f;
      }
      settings = &world.CreateObject("Settings").AddComponent<Settings>();
      settings->_gameData = Taloro::Components::Progression::GameData("Level", "G", "pet", "skin", 2, 3);
    });
  }

  /// Lets Start run and the music fade for a little over a second.
  void Settle() { Simulate(1.1); }

  engine::RecordingHaptics* haptics = nullptr;
  HapticSystem* hapticSystem = nullptr;
  engine::AudioSource* musicSource = nullptr;
  BackgroundMusic* music = nullptr;
  Settings* settings = nullptr;
};

}  // namespace testing_support
