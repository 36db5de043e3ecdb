/*
 * Picks a random clip, then lets the system refuse it if the counter shared with
 * AudioTrackCustomCount has reached seven.
 */
#include "services/audio/AudioTrackSpecificCount.h"

#include "lib/util/Helpers.h"
#include "services/audio/AudioSystem.h"

namespace Taloro::Managers::AudioSystem {

void AudioTrackSpecificCount::Play() const {
  auto* system = AudioSystem::Current.Get();
  if (!system || AudioClips.empty()) return;
  system->Play3SoundOneTime(Helpers::GetRandomElement(AudioClips, system->Rng()), Volume);
}

}  // namespace Taloro::Managers::AudioSystem
