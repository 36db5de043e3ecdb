#pragma once
// Headless sound: plays nothing, keeps time, and records the latest plays (a bounded
// history: a long headless run must not grow with every sound). Its clock moves only when
// the owner calls Update (or, once attached, with each frame of a world).
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/audio/AudioDevice.h"

namespace engine {

class World;

class SilentAudioDevice final : public AudioDevice {
 public:
  /// One recorded play.
  struct PlayRecord {
    VoiceId voice;
    std::string clip;
    float volume;  ///< after clamping
    float pitch;   ///< after clamping
    bool loop;
    double time;  ///< device clock at the start
  };

  /// Advances the device clock by dt seconds; voices whose clip has run end.
  void Update(double dt);
  /// Records into the world's trace and advances with the real (unscaled) frame time of each
  /// frame of the world, after its sequences. The world must outlive this, or this must be
  /// installed in it.
  void Attach(World& world);

  bool IsPlaying(VoiceId voice) const override;
  void Stop(VoiceId voice) override;
  double Clock() const override { return _clock; }

  /// The most recent plays, oldest first; at most kPlayHistory of them.
  static constexpr std::size_t kPlayHistory = 4096;
  const std::deque<PlayRecord>& Plays() const { return _plays; }
  /// Every play since the start or the last ClearRecords, including those dropped from Plays.
  std::size_t PlayCount() const { return _playCount; }
  /// The recorded plays of one clip, in order.
  std::vector<PlayRecord> PlaysOf(const std::string& clip) const;
  /// Current volume of a voice; -1 for a voice that is not playing.
  float VoiceVolume(VoiceId voice) const;
  std::size_t PlayingCount() const;
  void ClearRecords() {
    _plays.clear();
    _playCount = 0;
  }

 protected:
  VoiceId DoPlay(const PlayRequest& request) override;
  void DoSetVolume(VoiceId voice, float volume) override;

 private:
  struct Voice {
    double end;  // device clock at which it stops; infinity when looping
    float volume;
  };

  double _clock = 0.0;
  VoiceId _nextVoice = 1;
  std::map<VoiceId, Voice> _voices;
  std::deque<PlayRecord> _plays;
  std::size_t _playCount = 0;
  Connection _frame;
};

}  // namespace engine
