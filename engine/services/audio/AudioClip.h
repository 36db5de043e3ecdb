#pragma once
// A sound clip: a name, a length in seconds and, optionally, mono PCM samples. Clips are
// immutable and shared: whoever plays one (the mixer thread included) holds it alive.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0.0f;         ///< seconds at pitch 1
  int sampleRate = 22050;      ///< frames per second of `samples`
  std::vector<float> samples;  ///< mono, -1..1; empty: a clip that only keeps time (silent)

  /// A clip of the given samples; its length follows from their count.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, std::vector<float> samples);
  /// A clip without samples that lasts `length` seconds.
  static std::shared_ptr<const AudioClip> Silent(std::string name, float length);
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
