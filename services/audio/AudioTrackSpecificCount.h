#pragma once
// A random clip from a list, unless seven limited sounds are already playing.
#include <vector>

#include "engine/services/audio/AudioClip.h"
#include "services/audio/AudioFileBase.h"

namespace Taloro::Managers::AudioSystem {

class AudioTrackSpecificCount final : public AudioFileBase {
 public:
  void Play() const override;

  std::vector<engine::ClipPtr> AudioClips;
  float Volume = 1.0f;
};

}  // namespace Taloro::Managers::AudioSystem
