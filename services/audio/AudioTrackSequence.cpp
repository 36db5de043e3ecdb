/*
 * Starts the sequence and returns; the running sequence works on its own copy of the steps.
 */
#include "services/audio/AudioTrackSequence.h"

#include "services/audio/AudioSystem.h"

namespace Taloro::Managers::AudioSystem {

void AudioTrackSequence::Play() const {
  if (auto* system = AudioSystem::Current.Get()) system->PlaySequence(_sequence, Volume);
}

}  // namespace Taloro::Managers::AudioSystem
