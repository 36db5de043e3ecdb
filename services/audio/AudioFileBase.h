#pragma once
// A playable sound asset. Each kind knows how it wants to be played (one clip, a random one,
// a rising pitch, a limited number of overlapping copies, a timed sequence); game code holds
// a reference and calls Play() without knowing which kind it is. Everything plays through
// AudioSystem::Current; before one is initialised, Play() does nothing.
#include <memory>

namespace Taloro::Managers::AudioSystem {

class AudioFileBase {
 public:
  virtual ~AudioFileBase() = default;
  virtual void Play() const = 0;
};

/// Assets are immutable data shared by every component that plays them.
using SoundPtr = std::shared_ptr<const AudioFileBase>;

}  // namespace Taloro::Managers::AudioSystem
