#pragma once
// A scene component that plays clips through the world's AudioDevice: one main voice
// (Play, with the source's clip and loop flag) and any number of overlapping one-shots.
// Volume applies to every voice of the source at once (a fade reaches the playing music);
// pitch is taken when a voice starts. Without an installed device nothing plays.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/services/audio/AudioDevice.h"

namespace engine {

class AudioSource : public Component {
 public:
  /// The clip that Play starts.
  const ClipPtr& Clip() const { return _clip; }
  void SetClip(ClipPtr clip) { _clip = std::move(clip); }

  /// Kept within 0..1.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  /// Kept within AudioDevice::kMinPitch..kMaxPitch; 1 is normal speed.
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch) { _pitch = AudioDevice::ClampPitch(pitch); }
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }

  /// Starts the clip from the beginning, replacing the main voice; one-shots go on.
  void Play();
  /// Starts `clip` once at volume × volumeScale and the current pitch, over whatever plays.
  void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
  /// Ends the main voice and every one-shot.
  void Stop();
  /// Whether the main voice or any one-shot still sounds.
  bool IsPlaying() const;

  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  AudioDevice* Device() const;

  ClipPtr _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  VoiceId _main = 0;
  mutable std::vector<OneShot> _oneShots;
};

}  // namespace engine
