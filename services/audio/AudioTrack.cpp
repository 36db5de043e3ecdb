/*
 * Plays its clip at pitch 1 through the current system, with no overlap limit.
 */
#include "services/audio/AudioTrack.h"

#include "services/audio/AudioSystem.h"

namespace Taloro::Managers::AudioSystem {

void AudioTrack::Play() const {
  if (auto* system = AudioSystem::Current.Get()) system->PlayOneShot(Clip, Volume);
}

}  // namespace Taloro::Managers::AudioSystem
