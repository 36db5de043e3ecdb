#pragma once
// Software mixing of voices into an interleaved float stream: pitch by resampling (linear
// interpolation), per-voice volume, output clamped to -1..1. Not thread-safe: the audio
// device guards it.
#include <vector>

#include "engine/services/audio/AudioDevice.h"

namespace engine {

class Mixer {
 public:
  /// Mixes for an output of `sampleRate` frames per second with `channels` interleaved channels.
  Mixer(int sampleRate, int channels);

  /// Starts a voice with the given id; the request is already in range and has a clip.
  void Add(VoiceId id, const PlayRequest& request);
  void Stop(VoiceId id);
  bool IsPlaying(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);

  /// Fills `frames` frames of `out` (frames × channels floats); finished voices are removed.
  void Mix(float* out, int frames);

  /// Seconds of output mixed so far.
  double Clock() const { return static_cast<double>(_framesMixed) / _sampleRate; }
  std::size_t VoiceCount() const { return _voices.size(); }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }

 private:
  struct Voice {
    VoiceId id;
    ClipPtr clip;
    double position;  // in clip frames
    double step;      // clip frames per output frame
    double frames;    // the clip's length in its own frames
    float volume;
    bool loop;
  };
  /// The clip's value at a fractional frame; clips without samples are silent.
  static float Sample(const Voice& v, double position);

  int _sampleRate;
  int _channels;
  long long _framesMixed = 0;
  std::vector<Voice> _voices;
};

}  // namespace engine
