#pragma once
// Clips one after another, each followed by its delay.
#include <vector>

#include "services/audio/AudioFileBase.h"
#include "services/audio/AudioSequenceData.h"

namespace Taloro::Managers::AudioSystem {

class AudioTrackSequence final : public AudioFileBase {
 public:
  void Play() const override;

  std::vector<AudioSequenceData> _sequence;
  float Volume = 1.0f;
};

}  // namespace Taloro::Managers::AudioSystem
