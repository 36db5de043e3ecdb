#include "services/audio/AudioTrackPitchable.h"

#include "engine/time/Time.h"
#include "services/audio/AudioSystem.h"

namespace Taloro::Managers::AudioSystem {

void AudioTrackPitchable::Play() const {
  auto* system = AudioSystem::Current.Get();
  if (!system) return;
  // A clip never played counts as played at time 0: nothing sounds before ReplayDelay.
  const float last = system->GetLastPlaytime(Clip);
  if (ReplayDelay <= static_cast<float>(system->GetTime().time) - last)
    system->PlayOneShot(Clip, Volume, PitchIncrement);
}

}  // namespace Taloro::Managers::AudioSystem
