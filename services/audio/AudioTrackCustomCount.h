#pragma once
// A random clip from a list, unless CountToPlay limited sounds are already playing.
#include <vector>

#include "engine/services/audio/AudioClip.h"
#include "services/audio/AudioFileBase.h"

namespace Taloro::Managers::AudioSystem {

class AudioTrackCustomCount final : public AudioFileBase {
 public:
  void Play() const override;

  std::vector<engine::ClipPtr> AudioClips;
  float Volume = 1.0f;
  int CountToPlay = 1;  ///< plays only while fewer limited sounds than this are playing
};

}  // namespace Taloro::Managers::AudioSystem
