#pragma once
// One clip at one volume.
#include "engine/services/audio/AudioClip.h"
#include "services/audio/AudioFileBase.h"

namespace Taloro::Managers::AudioSystem {

class AudioTrack final : public AudioFileBase {
 public:
  void Play() const override;

  engine::ClipPtr Clip;
  float Volume = 1.0f;
};

}  // namespace Taloro::Managers::AudioSystem
