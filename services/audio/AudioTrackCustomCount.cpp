/*
 * Picks the clip before the limit is tested; with CountToPlay 2, two limited sounds of either kind
 * block it, and 0 never plays.
 */
#include "services/audio/AudioTrackCustomCount.h"

#include "lib/util/Helpers.h"
#include "services/audio/AudioSystem.h"

namespace Taloro::Managers::AudioSystem {

void AudioTrackCustomCount::Play() const {
  auto* system = AudioSystem::Current.Get();
  if (!system || AudioClips.empty()) return;
  system->PlaySpecificCountAtTime(Helpers::GetRandomElement(AudioClips, system->Rng()), Volume, CountToPlay);
}

}  // namespace Taloro::Managers::AudioSystem
