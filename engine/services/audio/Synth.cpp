/*
 * Renders waveforms into float buffers and reads note text into the form those renderers take.
 * ParseNotes turns text into notes, Sequence renders each sounding note through Tone, and Tone
 * multiplies an oscillator by an envelope sample by sample. MixInto layers finished buffers. The
 * synthesiser holds only its sample rate, so calls do not affect one another.
 */
#include "engine/services/audio/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// Phase counts cycles, not radians, and only its fraction matters. Noise ignores the phase and
// moves its state on at each call, so the caller must keep that state between samples.
float Oscillator(Wave wave, double phase, std::uint32_t& noise) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back: p = 0.75 gives 0.
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Noise:
      // A fixed linear congruential generator: the same noise on every run and platform.
      noise = noise * 1664525u + 1013904223u;
      // The shift leaves 24 bits, 0 to 2^24 - 1; dividing by 2^23 and taking off 1 maps them to -1
      // up to just below 1.
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

// With the default envelope, t = 0.03 is halfway through the decay: 1 - 0.3 * (0.025 / 0.05) =
// 0.85. A decay of zero never reaches its division, because the branch before it then covers the
// same times.
float EnvelopeLevel(const Envelope& e, float t, float length) {
  float level;
  if (t < e.attack)
    level = e.attack > 0.0f ? t / e.attack : 1.0f;
  else if (t < e.attack + e.decay)
    level = 1.0f - (1.0f - e.sustain) * ((t - e.attack) / e.decay);
  else
    level = e.sustain;
  const float releaseStart = length - e.release;
  // Release scales whatever level was reached instead of replacing it, so a tone too short for its
  // attack and decay still fades out without a jump.
  if (t > releaseStart && e.release > 0.0f) level *= std::max(0.0f, (length - t) / e.release);
  return level;
}

}  // namespace

std::vector<float> Synth::Tone(Wave wave, float fromHz, float toHz, float seconds, const Envelope& envelope,
                               float amplitude) const {
  const auto frames = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(_sampleRate));
  std::vector<float> out(frames);
  // Both frequencies are held to at least 1 Hz, which keeps the ratio finite and positive for pow.
  const double from = std::max(1.0f, fromHz);
  const double ratio = std::max(1.0f, toHz) / from;
  double phase = 0.0;
  std::uint32_t noise = 0x1234567u;
  for (std::size_t i = 0; i < frames; ++i) {
    const double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
    // The glide is even in pitch: from 200 to 800 Hz the midpoint is 400 Hz, not 500.
    const double hz = from * std::pow(ratio, u);
    const float t = static_cast<float>(i) / static_cast<float>(_sampleRate);
    out[i] = amplitude * EnvelopeLevel(envelope, t, seconds) * Oscillator(wave, phase, noise);
    // Adding up the phase keeps the wave continuous while the frequency changes; computing it as
    // hz * t would bend the sweep.
    phase += hz / _sampleRate;
  }
  return out;
}

std::vector<float> Synth::Sequence(const std::vector<Note>& notes, float bpm, Wave wave, const Envelope& envelope,
                                   float amplitude) const {
  const double beatSeconds = 60.0 / bpm;
  double totalBeats = 0.0;
  for (const auto& n : notes) totalBeats += n.beats;
  std::vector<float> out(static_cast<std::size_t>(std::llround(totalBeats * beatSeconds * _sampleRate)));
  double beat = 0.0;
  for (const auto& n : notes) {
    // Edges come from the running beat total, so rounding does not build up. At 120 bpm and 22050
    // Hz, quarter-beat notes start at 0, 2756, 5513 and 8269 and end at 11025; rounding each
    // length alone would end at 11024.
    const auto start = static_cast<std::size_t>(std::llround(beat * beatSeconds * _sampleRate));
    beat += n.beats;
    // The beat has already moved on, so a rest takes up its time and leaves zeros.
    if (n.frequency <= 0.0f) continue;
    const auto end = static_cast<std::size_t>(std::llround(beat * beatSeconds * _sampleRate));
    const float seconds = static_cast<float>(end - start) / static_cast<float>(_sampleRate);
    const std::vector<float> tone = Tone(wave, n.frequency, n.frequency, seconds, envelope, amplitude);
    for (std::size_t i = 0; i < tone.size() && start + i < out.size(); ++i) out[start + i] += tone[i];
  }
  return out;
}

void Synth::MixInto(std::vector<float>& into, const std::vector<float>& part, float atSeconds) const {
  // A negative time counts as 0.
  const auto start = static_cast<std::size_t>(std::max(0.0f, atSeconds) * static_cast<float>(_sampleRate));
  if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
  for (std::size_t i = 0; i < part.size(); ++i) into[start + i] += part[i];
}

float Synth::MidiFrequency(int midiNote) { return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0)); }

// On failure, `out` keeps the notes read before the bad token.
Status Synth::ParseNotes(std::string_view text, std::vector<Note>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view token = text.substr(i, end - i);
    i = end;
    const auto fail = [&](const char* what) { return Status::Fail("note \"" + std::string(token) + "\": " + what); };
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) return fail("needs a colon and a length in beats");
    const std::string_view name = token.substr(0, colon);
    const std::string_view beatsText = token.substr(colon + 1);

    Note note;
    const char* first = beatsText.data();
    const char* last = first + beatsText.size();
    auto [ptr, ec] = FloatFromChars(first, last, note.beats);
    // Text left over after the number is refused, and the negated comparison also refuses NaN. A
    // rest keeps the default frequency of 0, which Sequence skips.
    if (ec != std::errc() || ptr != last || !(note.beats > 0.0f)) return fail("the length must be a positive number");

    if (name != "-") {
      static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
      if (name.empty() || name[0] < 'A' || name[0] > 'G') return fail("the note must start with A to G");
      int semitone = kSemitone[name[0] - 'A'];
      std::size_t k = 1;
      // An accidental may cross the octave: Cb4 becomes 12 * 5 - 1 = 59, the same pitch as B3.
      if (k < name.size() && (name[k] == '#' || name[k] == 'b')) semitone += name[k++] == '#' ? 1 : -1;
      // Exactly one character must remain. This length test comes first, so name[k] is not read
      // when the octave is absent.
      if (k + 1 != name.size() || name[k] < '0' || name[k] > '8') return fail("the octave must be one digit 0 to 8");
      // A4 gives 12 * (4 + 1) + 9 = 69, which is 440 Hz.
      note.frequency = MidiFrequency(12 * (name[k] - '0' + 1) + semitone);
    }
    out.push_back(note);
  }
  if (out.empty()) return Status::Fail("no notes");
  return Status::Ok();
}

}  // namespace engine
