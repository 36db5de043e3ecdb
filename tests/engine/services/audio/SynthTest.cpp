// The synthesiser: lengths, determinism, note parsing and the game's clip set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/services/audio/ClipLibrary.h"
#include "engine/services/audio/Synth.h"

namespace {

using engine::Envelope;
using engine::Note;
using engine::Synth;
using engine::Wave;

// The largest absolute sample, or 0 for an empty vector, so silence and no samples give the same
// answer.
float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

/// Zero crossings per second: about twice the frequency of a plain tone.
double CrossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
  int n = 0;
  // Each change of sign adds one, and a sample of exactly 0 counts as positive. The range is
  // [from, to); to must be greater than from, or the division below breaks down, and no greater
  // than the vector's size.
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n * static_cast<double>(rate) / static_cast<double>(to - from);
}

TEST(Synth, ToneHasItsLengthFrequencyAndEndsSilent) {
  const Synth synth(22050);
  const auto tone = synth.Tone(Wave::Sine, 441.0f, 441.0f, 0.5f, Envelope{0.01f, 0.0f, 1.0f, 0.05f}, 0.5f);
  EXPECT_EQ(tone.size(), 11025u);
  // Two crossings per cycle: 2 * 441 = 882.
  EXPECT_NEAR(CrossingsPerSecond(tone, 1000, 10000, 22050), 882.0, 10.0);
  EXPECT_LE(Peak(tone), 0.5f + 1e-6f);
  // The lower bound keeps a silent or much too quiet tone from passing the check above.
  EXPECT_GT(Peak(tone), 0.45f);
  EXPECT_LT(std::abs(tone.back()), 0.01f);
}

TEST(Synth, ASweepRisesInPitch) {
  const Synth synth(22050);
  const auto sweep = synth.Tone(Wave::Sine, 300.0f, 1200.0f, 1.0f, Envelope{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f);
  // Compares the first and last tenth of a second. The crossings start near 600 per second and end
  // near 2400, so a factor of two leaves ample room.
  EXPECT_LT(CrossingsPerSecond(sweep, 0, 2205, 22050) * 2.0, CrossingsPerSecond(sweep, 19845, 22050, 22050));
}

TEST(Synth, SequencesLastExactlyTheirBeats) {
  const Synth synth(1000);
  std::vector<Note> notes;
  // 1 + 0.5 + 2.5 = 4 beats. At 120 bpm and 1000 samples per second a beat is 500 samples, so the
  // rest covers samples 500 to 750; the check below stays 10 samples inside it.
  ASSERT_TRUE(Synth::ParseNotes("C4:1 -:0.5 A4:2.5", notes));
  const auto s = synth.Sequence(notes, 120.0f, Wave::Square, Envelope{}, 0.3f);
  EXPECT_EQ(s.size(), 2000u);  // 4 beats at 120 bpm
  // The rest is silent.
  EXPECT_EQ(Peak(std::vector<float>(s.begin() + 510, s.begin() + 740)), 0.0f);
}

TEST(Synth, ParsesNoteNames) {
  std::vector<Note> notes;
  ASSERT_TRUE(Synth::ParseNotes("A4:1 C4:0.5 F#5:2 Bb3:1 -:1", notes));
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_FLOAT_EQ(notes[0].frequency, 440.0f);
  // Equal temperament from A4 = 440: C4 lies 9 semitones below, 440 * 2^(-9/12) = 261.63.
  EXPECT_NEAR(notes[1].frequency, 261.63f, 0.01f);
  EXPECT_NEAR(notes[2].frequency, 739.99f, 0.01f);
  EXPECT_NEAR(notes[3].frequency, 233.08f, 0.01f);
  // A rest stays in the list as a note of frequency 0, so its beats still take up time.
  EXPECT_FLOAT_EQ(notes[4].frequency, 0.0f);
  EXPECT_FLOAT_EQ(notes[2].beats, 2.0f);
}

TEST(Synth, NoteErrorsNameTheToken) {
  // Each message must quote the whole offending token as well as the reason. Empty text has no
  // token to quote, but is still an error.
  const struct {
    const char* text;
    const char* mentions;
  } kCases[] = {
      {"C4", "\"C4\": needs a colon"},    {"H4:1", "\"H4:1\": the note must start"},
      {"C:1", "\"C:1\": the octave"},     {"C44:1", "\"C44:1\": the octave"},
      {"C4:0", "\"C4:0\": the length"},   {"C4:x", "\"C4:x\": the length"},
      {"C4:-1", "\"C4:-1\": the length"}, {"", "no notes"},
  };
  for (const auto& c : kCases) {
    std::vector<Note> notes;
    const auto st = Synth::ParseNotes(c.text, notes);
    ASSERT_FALSE(st) << c.text;
    EXPECT_THAT(st.error(), ::testing::HasSubstr(c.mentions)) << c.text;
  }
}

TEST(ClipLibrary, MissingClipsAreReportedWithWhereTheyWereAskedFor) {
  engine::ClipLibrary lib;
  lib.Add(engine::AudioClip::Silent("pop", 0.1f));
  engine::ClipPtr clip;
  EXPECT_TRUE(lib.Get("pop", "assets/sounds.json", clip));
  EXPECT_EQ(clip->name, "pop");
  // Reuses the pointer that the successful Get filled, so the null check below shows that a failed
  // Get clears it rather than leaving the old clip.
  const auto st = lib.Get("boom", "assets/sounds.json", clip);
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error(), "assets/sounds.json: there is no sound clip named \"boom\"");
  EXPECT_EQ(clip, nullptr);
  EXPECT_THAT(lib.Names(), ::testing::ElementsAre("pop"));
}

}  // namespace
