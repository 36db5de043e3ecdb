/*
 * Keeps a list of playing voices and sums them into an output block on request. Add turns a play
 * request into a voice with a fractional read position and a step per output frame. Mix moves each
 * position along, reads the clip through Sample and drops one-shots that have run out. Positions
 * count the clip's own frames, so a clip whose rate differs from the output's still plays at its
 * own speed.
 */
#include "engine/services/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate, int channels) : _sampleRate(sampleRate), _channels(channels) {
  assert(sampleRate > 0 && channels > 0);
}

void Mixer::Add(VoiceId id, const PlayRequest& request) {
  assert(request.clip);
  const AudioClip& clip = *request.clip;
  const int clipRate = clip.sampleRate > 0 ? clip.sampleRate : _sampleRate;
  // A clip without samples still gets a frame count from its length in seconds, so it holds a
  // silent voice for that long.
  const double frames =
      clip.samples.empty() ? static_cast<double>(clip.length) * clipRate : static_cast<double>(clip.samples.size());
  // Mix wraps loops by this count, and fmod by zero would give NaN.
  if (frames <= 0.0) return;
  // A 22050 Hz clip at pitch 1 on a 48000 Hz output steps about 0.46 clip frames per output frame;
  // pitch 2 doubles that and halves the playing time.
  _voices.push_back({id, request.clip, 0.0, static_cast<double>(clipRate) / _sampleRate * request.pitch, frames,
                     request.volume, request.loop});
}

void Mixer::Stop(VoiceId id) {
  std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::IsPlaying(VoiceId id) const {
  return std::any_of(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::SetVolume(VoiceId id, float volume) {
  for (auto& v : _voices)
    if (v.id == id) v.volume = volume;
}

float Mixer::Sample(const Voice& v, double position) {
  const auto& s = v.clip->samples;
  if (s.empty()) return 0.0f;
  const auto count = static_cast<long long>(s.size());
  const auto i = static_cast<long long>(position);
  const float frac = static_cast<float>(position - static_cast<double>(i));
  const float a = s[static_cast<std::size_t>(std::min(i, count - 1))];
  // Past the last frame a looping voice blends into its first frame, a one-shot into silence.
  const long long j = i + 1;
  const float b = j < count ? s[static_cast<std::size_t>(j)] : (v.loop ? s[0] : 0.0f);
  return a + (b - a) * frac;
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::size_t>(frames) * _channels, 0.0f);
  for (auto& v : _voices) {
    for (int f = 0; f < frames; ++f) {
      if (v.position >= v.frames) {
        if (!v.loop) break;
        // The remainder keeps the overshoot: position 100.3 in a 100-frame loop goes on at 0.3, so
        // the loop keeps its timing.
        v.position = std::fmod(v.position, v.frames);
      }
      const float value = Sample(v, v.position) * v.volume;
      float* frame = out + static_cast<std::size_t>(f) * _channels;
      for (int c = 0; c < _channels; ++c) frame[c] += value;
      v.position += v.step;
    }
  }
  std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.frames; });
  // Clamping waits until all voices are summed, so a loud partial sum can still be cancelled by a
  // later voice.
  for (std::size_t i = 0, n = static_cast<std::size_t>(frames) * _channels; i < n; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  _framesMixed += frames;
}

}  // namespace engine
