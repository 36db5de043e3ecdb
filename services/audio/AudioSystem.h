#pragma once
// Plays every sound asset through two shared sound sources (one at pitch 1, one for raised
// pitches), remembers when each clip was last played, and bounds how many copies of
// frequent sounds overlap with one counter shared by both limited playbacks.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/audio/AudioClip.h"
#include "engine/services/audio/AudioSource.h"
#include "flow/state/PluginSystem.h"
#include "services/audio/AudioSequenceData.h"

namespace Taloro::Managers::AudioSystem {

class AudioSystem : public PluginSystem {
 public:
  /// The system initialised last.
  static engine::Ref<AudioSystem> Current;

  /// Stores the prefix like the base and makes this system Current.
  void Initialize(const std::string& gamePrefix) override;

  /// Plain playback at pitch 1.
  void PlayOneShot(const engine::ClipPtr& clip, float volume);
  /// Playback whose pitch rises by `pitch` for each repeat less than 0.5 s after the last.
  void PlayOneShot(const engine::ClipPtr& clip, float volume, float pitch);
  /// Game-clock time of the clip's last play; 0 for a missing clip or one never played.
  float GetLastPlaytime(const engine::ClipPtr& clip) const;
  /// Plays unless seven limited sounds are playing. Returns at once.
  void Play3SoundOneTime(const engine::ClipPtr& clip, float volume);
  /// Plays unless countToPlay limited sounds are playing. Returns at once.
  void PlaySpecificCountAtTime(const engine::ClipPtr& clip, float volume, int countToPlay);
  /// Plays each step's clip, waiting its length and delay after each. Returns at once.
  void PlaySequence(const std::vector<AudioSequenceData>& sequence, float volume);
  /// Declared for the interface; has no effect.
  void PlayOneAtTime(const std::vector<AudioSequenceData>& sequence, float volume);

  // Editor data.
  engine::Ref<engine::AudioSource> _oneShotAudioSource;
  engine::Ref<engine::AudioSource> _oneShotPitchAudioSource;

 private:
  class CountedSound;

  engine::Sequence Play3Sound(engine::ClipPtr clip, float volume);
  engine::Sequence PlaySpecificCount(engine::ClipPtr clip, float volume, int countToPlay);
  engine::Sequence PlayAudioSequence(std::vector<AudioSequenceData> sequence, float volume);
  void UpdateHistory(const engine::ClipPtr& clip);
  float GameClock() const;
  engine::AudioSource* Source(const engine::Ref<engine::AudioSource>& source, const char* field);

  std::map<engine::ClipPtr, float> _soundPlayHistory;
  std::map<engine::ClipPtr, float> _pitchHistory;
  int _soundsCount = 0;
  bool _reportedMissingSource = false;
};

}  // namespace Taloro::Managers::AudioSystem
