#pragma once
// Where sound sources play their clips. Each play starts a voice, which ends when its clip
// has run (length / pitch seconds) unless it loops. Install the device in the world as
// `world.Install<AudioDevice>(...)` so that sources find it.
#include <cstdint>

#include "engine/services/audio/AudioClip.h"

namespace engine {

class Trace;

/// A playing voice; 0 stands for none.
using VoiceId = std::uint64_t;

/// One voice to start.
struct PlayRequest {
  ClipPtr clip;
  float volume = 1.0f;  ///< kept within 0..1
  float pitch = 1.0f;   ///< playback speed; kept within kMinPitch..kMaxPitch
  bool loop = false;
};

class AudioDevice {
 public:
  /// Pitch bounds: a pitch of 0 or less would never end a voice.
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  virtual ~AudioDevice() = default;

  /// Starts a voice with volume and pitch brought into range; records "sound" in the trace.
  /// Returns 0 (and plays nothing) without a clip.
  VoiceId Play(PlayRequest request);
  /// Ends a voice at once; unknown or ended voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  /// Whether the voice is still sounding.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Changes the volume of a playing voice (kept within 0..1).
  void SetVolume(VoiceId voice, float volume);
  /// Seconds of playback the device has run; the clock that ends voices.
  virtual double Clock() const = 0;

  /// Where plays are recorded; none by default. Call only from the thread that plays.
  void SetTrace(Trace* trace) { _trace = trace; }

  static float ClampVolume(float volume);
  static float ClampPitch(float pitch);

 protected:
  /// Starts a voice; the request has a clip and values in range. Returns its id (> 0).
  virtual VoiceId DoPlay(const PlayRequest& request) = 0;
  virtual void DoSetVolume(VoiceId voice, float volume) = 0;

 private:
  Trace* _trace = nullptr;
};

}  // namespace engine
