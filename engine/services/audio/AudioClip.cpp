/*
 * Builds the two kinds of clip, filling a mutable object that is handed out as const.
 */
#include "engine/services/audio/AudioClip.h"

#include <cassert>

namespace engine {

ClipPtr AudioClip::FromSamples(std::string name, int sampleRate, std::vector<float> samples) {
  assert(sampleRate > 0);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  // Divided in double: 11025 samples at 22050 per second last 0.5 seconds.
  clip->length = static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
  clip->samples = std::move(samples);
  return clip;
}

ClipPtr AudioClip::Silent(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // Negative and NaN lengths become 0.
  clip->length = length > 0.0f ? length : 0.0f;
  return clip;
}

}  // namespace engine
