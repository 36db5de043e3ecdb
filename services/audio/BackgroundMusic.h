#pragma once
// The music: plays the tracks in a new random order on every pass through the list (each
// track once per pass) and fades towards its target volume at one volume unit per second.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/audio/AudioClip.h"
#include "engine/services/audio/AudioSource.h"

class BackgroundMusic : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  /// Fades the music in to _maxVolume.
  void Activate() { _targetVolume = _maxVolume; }
  /// Fades the music out to silence.
  void Deactivate() { _targetVolume = 0.0f; }

  // Editor data: a non-empty list of distinct tracks.
  std::vector<engine::ClipPtr> _backgroundClips;
  float _maxVolume = 1.0f;

 private:
  void PlayNextTrack();

  engine::Ref<engine::AudioSource> _audioSource;  // on this component's own object
  std::vector<engine::ClipPtr> _playedClips;
  float _targetVolume = 0.0f;
  bool _reportedMisconfigured = false;
};
