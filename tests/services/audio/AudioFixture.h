#pragma once
// A world with a silent sound device and an initialised AudioSystem on two sources.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/audio/AudioSource.h"
#include "engine/services/audio/SilentAudioDevice.h"
#include "services/audio/AudioSystem.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class AudioFixture : public WorldFixture {
 protected:
  using AudioSystem = Taloro::Managers::AudioSystem::AudioSystem;

  AudioFixture() {
    auto owned = std::make_unique<engine::SilentAudioDevice>();
    device = owned.get();
    world.Install<engine::AudioDevice>(std::move(owned));
    device->Attach(world);
    world.Build([&] {
      auto& o = world.CreateObject("Audio");
      plain = &o.AddComponent<engine::AudioSource>();
      pitched = &o.AddComponent<engine::AudioSource>();
      audio = &o.AddComponent<AudioSystem>();
      audio->_oneShotAudioSource = engine::RefOf(plain);
      audio->_oneShotPitchAudioSource = engine::RefOf(pitched);
    });
    audio->Initialize("G");
  }

  static engine::ClipPtr Clip(const std::string& name, float length) { return engine::AudioClip::Silent(name, length); }

  /// The pitches at which a clip was played, in order.
  std::vector<float> PitchesOf(const std::string& clip) const {
    std::vector<float> out;
    for (const auto& p : device->PlaysOf(clip)) out.push_back(p.pitch);
    return out;
  }
  /// The game-clock times at which a clip started, from the trace.
  std::vector<double> PlayTimes(const std::string& clip) {
    std::vector<double> out;
    for (const auto& r : world.GetTrace().OfKind("sound"))
      if (r.value("clip", "") == clip) out.push_back(r.value("t", -1.0));
    return out;
  }
  std::size_t PlayCount(const std::string& clip) const { return device->PlaysOf(clip).size(); }
  double Now() const { return world.GetTime().time; }

  engine::SilentAudioDevice* device = nullptr;
  engine::AudioSource* plain = nullptr;
  engine::AudioSource* pitched = nullptr;
  AudioSystem* audio = nullptr;
};

}  // namespace testing_support
