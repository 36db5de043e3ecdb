/*
 * Turns a source's settings into voices on the world's device, looked up anew on each call. It
 * keeps the main voice's id and a list of one-shots, which is pruned of ended voices when it is
 * next used.
 */
#include "engine/services/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

AudioDevice* AudioSource::Device() const { return GetWorld().Find<AudioDevice>(); }

void AudioSource::SetVolume(float volume) {
  // Stored even without a device, for later plays.
  _volume = AudioDevice::ClampVolume(volume);
  AudioDevice* device = Device();
  if (!device) return;
  if (_main) device->SetVolume(_main, _volume);
  // The scale is kept per voice: at volume 0.5 a one-shot scaled by 0.8 plays at 0.4.
  for (const auto& s : _oneShots) device->SetVolume(s.voice, _volume * s.volumeScale);
}

void AudioSource::Play() {
  AudioDevice* device = Device();
  if (!device) return;
  if (_main) device->Stop(_main);
  _main = device->Play({_clip, _volume, _pitch, _loop});
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
  AudioDevice* device = Device();
  if (!device || !clip) return;
  if (!(volumeScale > 0.0f)) volumeScale = 0.0f;  // also NaN
  std::erase_if(_oneShots, [&](const OneShot& s) { return !device->IsPlaying(s.voice); });
  // An id of 0 means no voice started, so nothing is stored.
  if (const VoiceId v = device->Play({std::move(clip), _volume * volumeScale, _pitch, false}))
    _oneShots.push_back({v, volumeScale});
}

void AudioSource::Stop() {
  AudioDevice* device = Device();
  if (device) {
    if (_main) device->Stop(_main);
    for (const auto& s : _oneShots) device->Stop(s.voice);
  }
  _main = 0;
  _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  AudioDevice* device = Device();
  if (!device) return false;
  if (_main && device->IsPlaying(_main)) return true;
  // Pruning inside a const method is why _oneShots is mutable.
  std::erase_if(_oneShots, [&](const OneShot& s) { return !device->IsPlaying(s.voice); });
  return !_oneShots.empty();
}

}  // namespace engine
