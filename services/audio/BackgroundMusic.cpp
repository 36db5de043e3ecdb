/*
 * Each frame, Update starts another track once the sound source has stopped and moves the volume
 * towards the target that Activate and Deactivate set. Awake must have found the source first;
 * without it, or without tracks, Update warns once and does nothing more.
 */
#include "services/audio/BackgroundMusic.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "lib/util/Helpers.h"

void BackgroundMusic::Awake() { _audioSource = engine::RefOf(GetObject().GetComponent<engine::AudioSource>()); }

void BackgroundMusic::Update() {
  if (!_audioSource || _backgroundClips.empty()) {
    if (!_reportedMisconfigured) {
      _reportedMisconfigured = true;
      GetLog().Warning("BackgroundMusic: needs a sound source on its object and at least one track");
    }
    return;
  }
  if (!_audioSource->IsPlaying()) PlayNextTrack();

  const float v = _audioSource->Volume();
  const float step = GetTime().deltaTime;
  if (v > _targetVolume)
    _audioSource->SetVolume(v - step);
  else if (v < _targetVolume)
    _audioSource->SetVolume(v + step);
}

void BackgroundMusic::PlayNextTrack() {
  // A pass is over when as many tracks were played as are listed: with three tracks, the fourth
  // call empties the played list, so the track that just ended may come first again.
  if (_playedClips.size() >= _backgroundClips.size()) _playedClips.clear();
  engine::ClipPtr next = Taloro::Helpers::GetRandomUniqueFromLists(_backgroundClips, _playedClips, Rng());
  if (!next) {
    // Only a list with repeated tracks runs out before the pass is full: start a new pass.
    _playedClips.clear();
    next = Taloro::Helpers::GetRandomUniqueFromLists(_backgroundClips, _playedClips, Rng());
  }
  _playedClips.push_back(next);
  _audioSource->SetClip(std::move(next));
  _audioSource->Play();
}
