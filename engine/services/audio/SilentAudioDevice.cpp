/*
 * Simulates playback with a clock and an end time per voice instead of producing sound. DoPlay
 * computes when a clip would finish and logs the play, Update moves the clock and removes voices
 * whose end has come, and the queries compare end times with that clock. The play log is separate
 * from the live voices, so stopping a voice leaves its record.
 */
#include "engine/services/audio/SilentAudioDevice.h"

#include <limits>

#include "engine/scene/World.h"

namespace engine {

void SilentAudioDevice::Update(double dt) {
  // A zero or negative step leaves the clock alone, so time never runs backwards.
  if (dt > 0.0) _clock += dt;
  std::erase_if(_voices, [&](const auto& entry) { return entry.second.end <= _clock; });
}

void SilentAudioDevice::Attach(World& world) {
  SetTrace(&world.GetTrace());
  // Sound runs on real time: a stopped game clock (time scale 0) does not hold voices.
  _frame = Connect(world.TweenStep, [this, &world] { Update(world.GetTime().unscaledDeltaTime); });
}

VoiceId SilentAudioDevice::DoPlay(const PlayRequest& request) {
  const VoiceId id = _nextVoice++;
  // A looping voice ends at infinity, so only Stop removes it. A 3-second clip at pitch 1.5
  // started at clock 10 ends at 10 + 3 / 1.5 = 12.
  const double end = request.loop ? std::numeric_limits<double>::infinity()
                                  : _clock + static_cast<double>(request.clip->length) / request.pitch;
  _plays.push_back({id, request.clip->name, request.volume, request.pitch, request.loop, _clock});
  // Drops the oldest record only; the play count below still includes it.
  if (_plays.size() > kPlayHistory) _plays.pop_front();
  ++_playCount;
  // A clip of length 0 has already run; it is recorded, but no voice stays.
  if (end > _clock) _voices[id] = {end, request.volume};
  return id;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  const auto it = _voices.find(voice);
  return it != _voices.end() && it->second.end > _clock;
}

void SilentAudioDevice::Stop(VoiceId voice) { _voices.erase(voice); }

void SilentAudioDevice::DoSetVolume(VoiceId voice, float volume) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

std::vector<SilentAudioDevice::PlayRecord> SilentAudioDevice::PlaysOf(const std::string& clip) const {
  std::vector<PlayRecord> out;
  for (const auto& p : _plays)
    if (p.clip == clip) out.push_back(p);
  return out;
}

float SilentAudioDevice::VoiceVolume(VoiceId voice) const {
  // IsPlaying has found the voice, so at() cannot throw here.
  return IsPlaying(voice) ? _voices.at(voice).volume : -1.0f;
}

std::size_t SilentAudioDevice::PlayingCount() const {
  std::size_t n = 0;
  for (const auto& [id, v] : _voices) n += v.end > _clock;
  return n;
}

}  // namespace engine
