#include "services/audio/AudioSystem.h"

#include <string>

#include "engine/scene/World.h"

namespace Taloro::Managers::AudioSystem {

engine::Ref<AudioSystem> AudioSystem::Current;

namespace {
// Repeats closer together than this raise the pitch.
constexpr float kPitchRiseWindow = 0.5f;
// At most this many sounds count as playing through Play3Sound.
constexpr int kPlay3SoundLimit = 7;
}  // namespace

// Holds one place of the shared counter for as long as its sound counts as playing. A
// sequence stopped early (its object switched off) gives the place back as well; once the
// system itself is destroyed there is nothing to give back to.
class AudioSystem::CountedSound {
 public:
  explicit CountedSound(AudioSystem& system) : _system(engine::RefOf(&system)) { ++system._soundsCount; }
  ~CountedSound() {
    if (auto* s = _system.Get()) --s->_soundsCount;
  }
  CountedSound(const CountedSound&) = delete;
  CountedSound& operator=(const CountedSound&) = delete;

 private:
  engine::Ref<AudioSystem> _system;
};

void AudioSystem::Initialize(const std::string& gamePrefix) {
  PluginSystem::Initialize(gamePrefix);
  Current = engine::RefOf(this);
}

float AudioSystem::GameClock() const { return static_cast<float>(GetTime().time); }

engine::AudioSource* AudioSystem::Source(const engine::Ref<engine::AudioSource>& source, const char* field) {
  engine::AudioSource* s = source.Get();
  if (!s && !_reportedMissingSource) {
    _reportedMissingSource = true;
    GetLog().Warning(std::string("AudioSystem: ") + field + " is not set; its sounds are silent");
  }
  return s;
}

void AudioSystem::UpdateHistory(const engine::ClipPtr& clip) {
  if (!clip) return;
  _soundPlayHistory[clip] = GameClock();
}

float AudioSystem::GetLastPlaytime(const engine::ClipPtr& clip) const {
  if (!clip) return 0.0f;
  const auto it = _soundPlayHistory.find(clip);
  return it == _soundPlayHistory.end() ? 0.0f : it->second;
}

void AudioSystem::PlayOneShot(const engine::ClipPtr& clip, float volume) {
  engine::AudioSource* source = Source(_oneShotAudioSource, "_oneShotAudioSource");
  if (source) source->SetPitch(1.0f);
  UpdateHistory(clip);
  if (source && clip) source->PlayOneShot(clip, volume);
}

void AudioSystem::PlayOneShot(const engine::ClipPtr& clip, float volume, float pitch) {
  const float last = GetLastPlaytime(clip);
  const float now = GameClock();
  UpdateHistory(clip);
  if (!clip) return;
  if (now - last < kPitchRiseWindow) {
    auto [it, added] = _pitchHistory.try_emplace(clip, 1.0f);
    if (!added) it->second += pitch;
  } else {
    _pitchHistory[clip] = 1.0f;
  }
  engine::AudioSource* source = Source(_oneShotPitchAudioSource, "_oneShotPitchAudioSource");
  if (!source) return;
  source->SetPitch(_pitchHistory[clip]);
  source->PlayOneShot(clip, volume);
}

void AudioSystem::Play3SoundOneTime(const engine::ClipPtr& clip, float volume) {
  StartSequence(Play3Sound(clip, volume));
}

void AudioSystem::PlaySpecificCountAtTime(const engine::ClipPtr& clip, float volume, int countToPlay) {
  StartSequence(PlaySpecificCount(clip, volume, countToPlay));
}

void AudioSystem::PlaySequence(const std::vector<AudioSequenceData>& sequence, float volume) {
  StartSequence(PlayAudioSequence(sequence, volume));
}

void AudioSystem::PlayOneAtTime(const std::vector<AudioSequenceData>& /*sequence*/, float /*volume*/) {}

// "> 6" for Play3Sound and ">= limit" for the limited playback are the same test with limit 7.
engine::Sequence AudioSystem::Play3Sound(engine::ClipPtr clip, float volume) {
  return PlaySpecificCount(std::move(clip), volume, kPlay3SoundLimit);
}

// The first step of a sequence runs inside the start call, so the limit is tested and the
// place taken before the starting operation returns.
engine::Sequence AudioSystem::PlaySpecificCount(engine::ClipPtr clip, float volume, int countToPlay) {
  // A missing clip has no length to wait for: it must not take a place it would never give back.
  if (!clip || _soundsCount >= countToPlay) co_return;
  CountedSound counted(*this);
  PlayOneShot(clip, volume);
  co_await engine::wait::Seconds(clip->length);
}

engine::Sequence AudioSystem::PlayAudioSequence(std::vector<AudioSequenceData> sequence, float volume) {
  for (const AudioSequenceData& step : sequence) {
    PlayOneShot(step.Clip, volume);
    const float length = step.Clip ? step.Clip->length : 0.0f;
    co_await engine::wait::Seconds(length + step.Delay);
  }
}

}  // namespace Taloro::Managers::AudioSystem
