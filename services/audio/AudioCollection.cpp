/*
 * Picks a clip with the system's own random generator and plays it at pitch 1; an empty list stays
 * silent.
 */
#include "services/audio/AudioCollection.h"

#include "lib/util/Helpers.h"
#include "services/audio/AudioSystem.h"

namespace Taloro::Managers::AudioSystem {

void AudioCollection::Play() const {
  auto* system = AudioSystem::Current.Get();
  if (!system || AudioClips.empty()) return;
  system->PlayOneShot(Helpers::GetRandomElement(AudioClips, system->Rng()), Volume);
}

}  // namespace Taloro::Managers::AudioSystem
