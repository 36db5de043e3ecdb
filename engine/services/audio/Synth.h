#pragma once
// A small deterministic synthesiser: tones with pitch sweeps and envelopes, and note
// sequences, rendered to mono float samples. The game has no recordings; its clips are made
// with this at start-up. Same input, same samples, on every run.
#include <string_view>
#include <vector>

#include "engine/core/Status.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Linear attack and decay to a sustain level, then a release that ends the tone at silence.
struct Envelope {
  float attack = 0.005f;  ///< seconds
  float decay = 0.05f;    ///< seconds
  float sustain = 0.7f;   ///< level 0..1
  float release = 0.05f;  ///< seconds, inside the tone's length
};

/// One note of a sequence: a frequency (0 for a rest) and a length in beats.
struct Note {
  float frequency = 0.0f;
  float beats = 1.0f;
};

class Synth {
 public:
  explicit Synth(int sampleRate = 22050) : _sampleRate(sampleRate) {}
  int SampleRate() const { return _sampleRate; }

  /// A tone of `seconds` whose frequency glides from `fromHz` to `toHz` (exponentially).
  std::vector<float> Tone(Wave wave, float fromHz, float toHz, float seconds, const Envelope& envelope,
                          float amplitude) const;
  /// The notes one after another at `bpm` beats per minute; rests are silence. The result lasts
  /// exactly the sum of the beats, so it loops without a gap.
  std::vector<float> Sequence(const std::vector<Note>& notes, float bpm, Wave wave, const Envelope& envelope,
                              float amplitude) const;
  /// Adds `part` into `into` starting at `atSeconds`, growing `into` as needed.
  void MixInto(std::vector<float>& into, const std::vector<float>& part, float atSeconds) const;

  /// The frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float MidiFrequency(int midiNote);
  /// Parses "C5:1 E5:0.5 -:0.5 F#4:2": note name (letter, optional # or b, octave 0..8) or "-"
  /// for a rest, a colon and a length in beats. The error names the token.
  static Status ParseNotes(std::string_view text, std::vector<Note>& out);

 private:
  int _sampleRate;
};

}  // namespace engine
