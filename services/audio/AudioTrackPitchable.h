#pragma once
// One clip whose pitch rises on quick repeats; plays closer together than ReplayDelay are skipped.
#include "engine/services/audio/AudioClip.h"
#include "services/audio/AudioFileBase.h"

namespace Taloro::Managers::AudioSystem {

class AudioTrackPitchable final : public AudioFileBase {
 public:
  void Play() const override;

  engine::ClipPtr Clip;
  float Volume = 1.0f;
  float PitchIncrement = 0.0f;  ///< added to the pitch for each quick repeat
  float ReplayDelay = 0.0f;     ///< seconds of game clock that must pass between plays
};

}  // namespace Taloro::Managers::AudioSystem
