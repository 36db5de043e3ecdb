#pragma once
// Desktop sound through SDL2: one output device whose callback (on SDL's audio thread) mixes
// every voice. Calls from the game thread take SDL's device lock around the mixer.
#include <memory>

#include "engine/core/Status.h"
#include "engine/services/audio/AudioDevice.h"
#include "engine/services/audio/Mixer.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  /// Opens the default output (float samples, 48 kHz stereo, or what the device takes).
  /// Fails with SDL's reason when there is no usable output; callers fall back to silence.
  static Status Open(std::unique_ptr<SdlAudioDevice>& out);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  double Clock() const override;

  int SampleRate() const { return _mixer->SampleRate(); }
  int Channels() const { return _mixer->Channels(); }

 protected:
  VoiceId DoPlay(const PlayRequest& request) override;
  void DoSetVolume(VoiceId voice, float volume) override;

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int length);

  unsigned int _device = 0;
  std::unique_ptr<Mixer> _mixer;
  VoiceId _nextVoice = 1;
};

}  // namespace engine
