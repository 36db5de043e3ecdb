/*
 * Renders the game's clips in memory instead of loading recordings. AddGameSounds builds one
 * Synth, makes the effects from tones, noise or note strings, and adds them to the library under
 * their names. Jingle and Music turn note strings into samples through Notes, and Music also lays
 * a bass line and a hi-hat under the melody. The library has to be filled before a sound catalog
 * is loaded against it, because the catalog looks clips up by name.
 */
#include "services/audio/GameSounds.h"

#include <cassert>
#include <vector>

#include "engine/services/audio/Synth.h"

namespace game_sounds {

using namespace engine;

namespace {

struct Tune {
  const char* melody;
  const char* bass;
  float bpm;
};

// Sixteen beats each, melody over a bass line; both lines have the same length so the tune loops.
constexpr Tune kTunes[] = {
    {"E5:0.5 G5:0.5 C6:1 G5:0.5 E5:0.5 C5:1 D5:0.5 E5:0.5 F5:0.5 D5:0.5 E5:1 -:1 "
     "E5:0.5 G5:0.5 A5:1 G5:0.5 F5:0.5 E5:1 D5:0.5 B4:0.5 C5:2 -:1",
     "C3:2 G2:2 F2:2 G2:2 C3:2 F2:2 G2:2 C3:2", 120.0f},
    {"A4:1 C5:0.5 E5:0.5 D5:1 C5:1 B4:0.5 C5:0.5 D5:1 E5:2 "
     "A5:1 G5:0.5 E5:0.5 F5:1 E5:1 D5:0.5 C5:0.5 B4:1 A4:2",
     "A2:2 F2:2 G2:2 E2:2 A2:2 D3:2 E2:2 A2:2", 110.0f},
    {"G4:0.5 B4:0.5 D5:0.5 G5:0.5 F#5:0.5 D5:0.5 E5:1 C5:0.5 E5:0.5 G5:0.5 E5:0.5 D5:2 "
     "B4:0.5 D5:0.5 G5:1 A5:0.5 G5:0.5 F#5:1 E5:0.5 C5:0.5 D5:0.5 F#5:0.5 G5:2",
     "G2:1 D3:1 G2:1 D3:1 C3:1 G2:1 D3:2 G2:1 D3:1 E3:1 C3:1 D3:1 A2:1 G2:2", 132.0f},
};

std::vector<Note> Notes(const char* text) {
  std::vector<Note> notes;
  // With NDEBUG the assert below disappears and st has no reader, hence the attribute. The strings
  // are literals in this file, so a parse failure is a programming error, not bad input.
  [[maybe_unused]] const Status st = Synth::ParseNotes(text, notes);
  assert(st.ok());
  return notes;
}

std::vector<float> Jingle(const Synth& synth, const char* notes, float bpm, Wave wave, float amplitude) {
  const Envelope env{0.004f, 0.06f, 0.6f, 0.05f};
  return synth.Sequence(Notes(notes), bpm, wave, env, amplitude);
}

std::vector<float> Music(const Synth& synth, const Tune& tune) {
  const Envelope lead{0.01f, 0.08f, 0.55f, 0.04f};
  const Envelope bass{0.01f, 0.1f, 0.7f, 0.05f};
  std::vector<float> out = synth.Sequence(Notes(tune.melody), tune.bpm, Wave::Square, lead, 0.14f);
  const std::vector<float> low = synth.Sequence(Notes(tune.bass), tune.bpm, Wave::Triangle, bass, 0.3f);
  // Sums sample by sample up to the shorter line, so the result keeps the melody's length.
  for (std::size_t i = 0; i < out.size() && i < low.size(); ++i) out[i] += low[i];
  // A soft hi-hat on every beat; the tune keeps its exact length (MixInto would grow it).
  const std::vector<float> hat = synth.Tone(Wave::Noise, 1.0f, 1.0f, 0.03f, {0.001f, 0.02f, 0.2f, 0.008f}, 0.05f);
  // Seconds per beat. At 120 bpm a beat lasts 0.5 s, so at 22050 samples per second beat 3 starts
  // at sample 33075; sixteen beats make an 8 s loop.
  const float beat = 60.0f / tune.bpm;
  for (int b = 0; b < 16; ++b) {
    const auto start = static_cast<std::size_t>(static_cast<float>(b) * beat * static_cast<float>(synth.SampleRate()));
    // The second bound cuts off a hat that would run past the end of the tune.
    for (std::size_t i = 0; i < hat.size() && start + i < out.size(); ++i) out[start + i] += hat[i];
  }
  return out;
}

}  // namespace

void AddGameSounds(ClipLibrary& library, int sampleRate) {
  const Synth synth(sampleRate);
  // The clip gets the same rate the synth rendered at; a different one would change its pitch and
  // length.
  const auto add = [&](const char* name, std::vector<float> samples) {
    library.Add(AudioClip::FromSamples(name, sampleRate, std::move(samples)));
  };

  add(kPop, synth.Tone(Wave::Sine, 500.0f, 1100.0f, 0.09f, {0.002f, 0.04f, 0.4f, 0.03f}, 0.6f));
  add(kSwallow, synth.Tone(Wave::Triangle, 180.0f, 520.0f, 0.2f, {0.005f, 0.08f, 0.5f, 0.06f}, 0.6f));

  std::vector<float> coin = synth.Tone(Wave::Square, 988.0f, 988.0f, 0.06f, {0.002f, 0.02f, 0.8f, 0.005f}, 0.25f);
  // The higher tone enters at 0.06 s, just as the first one ends, so the clip grows to 0.36 s.
  synth.MixInto(coin, synth.Tone(Wave::Square, 1319.0f, 1319.0f, 0.3f, {0.002f, 0.25f, 0.0f, 0.04f}, 0.25f), 0.06f);
  add(kCoin, std::move(coin));

  // Starts empty and grows with each mix: two beeps of 0.12 s at 0 and 0.18 s leave a gap of 0.06
  // s and make 0.3 s in total.
  std::vector<float> warning;
  const std::vector<float> beep = synth.Tone(Wave::Square, 880.0f, 880.0f, 0.12f, {0.004f, 0.02f, 0.9f, 0.02f}, 0.3f);
  synth.MixInto(warning, beep, 0.0f);
  synth.MixInto(warning, beep, 0.18f);
  add(kWarning, std::move(warning));

  add(kTick, synth.Tone(Wave::Sine, 1800.0f, 1800.0f, 0.025f, {0.001f, 0.01f, 0.3f, 0.01f}, 0.4f));

  std::vector<float> click = synth.Tone(Wave::Sine, 1200.0f, 900.0f, 0.03f, {0.001f, 0.015f, 0.3f, 0.01f}, 0.4f);
  // A 0.01 s burst of noise on the attack; it lies inside the 0.03 s tone and adds no length.
  synth.MixInto(click, synth.Tone(Wave::Noise, 1.0f, 1.0f, 0.01f, {0.0f, 0.005f, 0.3f, 0.004f}, 0.15f), 0.0f);
  add(kClick, std::move(click));

  add(kLevelUp, Jingle(synth, "C5:0.5 E5:0.5 G5:0.5 C6:1.5", 240.0f, Wave::Triangle, 0.5f));
  add(kWhoosh, synth.Tone(Wave::Noise, 1.0f, 1.0f, 0.35f, {0.12f, 0.05f, 0.8f, 0.18f}, 0.3f));

  std::vector<float> squeeze = synth.Tone(Wave::Saw, 300.0f, 120.0f, 0.15f, {0.005f, 0.05f, 0.6f, 0.05f}, 0.3f);
  synth.MixInto(squeeze, synth.Tone(Wave::Noise, 1.0f, 1.0f, 0.08f, {0.002f, 0.04f, 0.3f, 0.03f}, 0.12f), 0.0f);
  add(kSqueeze, std::move(squeeze));

  // Melody and bass must have equal beats, or the bass would stop early or be cut: both add up to
  // 5, which is 1.5 s at 200 bpm.
  std::vector<float> win = Jingle(synth, "C5:0.5 E5:0.5 G5:0.5 C6:1 G5:0.5 C6:2", 200.0f, Wave::Square, 0.22f);
  const std::vector<float> winBass = Jingle(synth, "C3:1.5 G3:1.5 C4:2", 200.0f, Wave::Triangle, 0.3f);
  for (std::size_t i = 0; i < win.size() && i < winBass.size(); ++i) win[i] += winBass[i];
  add(kWin, std::move(win));

  add(kFail, Jingle(synth, "G4:1 F#4:1 F4:1 E4:3", 150.0f, Wave::Triangle, 0.5f));

  // Pairs names and tunes by position, music_1 with kTunes[0], so kTunes needs an entry for each
  // name in kMusic.
  for (std::size_t i = 0; i < kMusic.size(); ++i) add(kMusic[i], Music(synth, kTunes[i]));
}

}  // namespace game_sounds
