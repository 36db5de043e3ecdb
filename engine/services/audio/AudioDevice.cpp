/*
 * Brings volume and pitch into range before a concrete device sees them, so DoPlay and DoSetVolume
 * need no checks.
 */
#include "engine/services/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/trace/Trace.h"

namespace engine {

float AudioDevice::ClampVolume(float volume) {
  // std::clamp would return NaN unchanged.
  if (std::isnan(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

float AudioDevice::ClampPitch(float pitch) {
  if (std::isnan(pitch)) return 1.0f;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

VoiceId AudioDevice::Play(PlayRequest request) {
  if (!request.clip) return 0;
  request.volume = ClampVolume(request.volume);
  request.pitch = ClampPitch(request.pitch);
  // Records the clamped values, before DoPlay and whatever it returns.
  if (_trace)
    _trace->Record("sound", {{"clip", request.clip->name}, {"volume", request.volume}, {"pitch", request.pitch}});
  return DoPlay(request);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) { DoSetVolume(voice, ClampVolume(volume)); }

}  // namespace engine
