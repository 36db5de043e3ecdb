#pragma once
// One clip picked at random from a list, at one volume.
#include <vector>

#include "engine/services/audio/AudioClip.h"
#include "services/audio/AudioFileBase.h"

namespace Taloro::Managers::AudioSystem {

class AudioCollection final : public AudioFileBase {
 public:
  void Play() const override;

  std::vector<engine::ClipPtr> AudioClips;
  float Volume = 1.0f;
};

}  // namespace Taloro::Managers::AudioSystem
