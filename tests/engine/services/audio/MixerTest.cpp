// Software mixing: resampling by pitch, per-voice volume, clamping, loops and voice ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/audio/Mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

// Sample i holds i / frames, so an output value tells which clip position was read: with 100
// frames, 0.2 means position 20.
engine::ClipPtr Ramp(int frames, int rate) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
  return AudioClip::FromSamples("ramp", rate, std::move(s));
}

// Every sample is the same, so the output depends on volumes and summing alone, not on the
// position read.
engine::ClipPtr Constant(float value, int frames, int rate) {
  return AudioClip::FromSamples("dc", rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

TEST(Mixer, PitchResamplesTheClipAndDecidesWhenTheVoiceEnds) {
  // A voice lasts clip frames / pitch output frames: 100 / 2 = 50, 100 / 0.5 = 200.
  const struct {
    float pitch;
    int framesUntilEnd;
  } kCases[] = {{1.0f, 100}, {2.0f, 50}, {0.5f, 200}};
  for (const auto& c : kCases) {
    Mixer mixer(1000, 1);
    mixer.Add(1, {Ramp(100, 1000), 1.0f, c.pitch});
    // One frame short of the end. At pitch 0.5, 199 frames bring the position to 99.5 of 100, so
    // the voice still plays; the single frame mixed afterwards finishes it.
    std::vector<float> out(static_cast<std::size_t>(c.framesUntilEnd - 1));
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(mixer.IsPlaying(1)) << c.pitch;
    // Frame n reads the ramp at n * pitch, interpolated.
    EXPECT_NEAR(out[10], 10.0f * c.pitch / 100.0f, 1e-4f) << c.pitch;
    float last = 0.0f;
    mixer.Mix(&last, 1);
    EXPECT_FALSE(mixer.IsPlaying(1)) << c.pitch;
  }
}

TEST(Mixer, ClipsAtAnotherRateAreResampledToTheOutputRate) {
  Mixer mixer(2000, 1);
  // The clip has half the output rate, so each output frame moves 0.5 clip frames: 100 clip frames
  // fill 200 output frames, and frame 21 reads position 10.5, midway between two samples.
  mixer.Add(1, {Ramp(100, 1000), 1.0f, 1.0f});
  std::vector<float> out(199);
  mixer.Mix(out.data(), 199);
  EXPECT_NEAR(out[21], 10.5f / 100.0f, 1e-4f);
  EXPECT_TRUE(mixer.IsPlaying(1));
  mixer.Mix(out.data(), 1);
  EXPECT_FALSE(mixer.IsPlaying(1));
  // The clock counts output time: 200 frames / 2000 per second.
  EXPECT_DOUBLE_EQ(mixer.Clock(), 0.1);
}

TEST(Mixer, VoicesAddUpWithTheirVolumesAndTheSumIsClamped) {
  Mixer mixer(1000, 2);
  mixer.Add(1, {Constant(0.5f, 10, 1000), 0.5f, 1.0f});
  mixer.Add(2, {Constant(0.4f, 10, 1000), 1.0f, 1.0f});
  // Two frames of two channels. Mix takes a count of frames, so the buffer needs frames * channels
  // floats.
  float out[4];
  mixer.Mix(out, 2);
  // 0.5 * 0.5 + 0.4 * 1.0 = 0.65.
  EXPECT_NEAR(out[0], 0.65f, 1e-6f);
  EXPECT_NEAR(out[1], 0.65f, 1e-6f);  // every channel gets the mono voice
  mixer.SetVolume(2, 1.0f);
  mixer.Add(3, {Constant(1.0f, 10, 1000), 1.0f, 1.0f});
  // At volume 0 this voice must add nothing. The others sum to 0.25 + 0.4 + 1.0 = 1.65, which is
  // clamped to 1; at full volume this one would pull the sum down to 0.65.
  mixer.Add(4, {Constant(-1.0f, 10, 1000), 0.0f, 1.0f});
  mixer.Mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  Mixer negative(1000, 1);
  negative.Add(1, {Constant(-1.0f, 10, 1000), 1.0f, 1.0f});
  negative.Add(2, {Constant(-1.0f, 10, 1000), 1.0f, 1.0f});
  negative.Mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], -1.0f);
}

TEST(Mixer, LoopingVoicesWrapAndStoppedVoicesFallSilent) {
  Mixer mixer(1000, 1);
  mixer.Add(7, {Ramp(10, 1000), 1.0f, 1.0f, true});
  std::vector<float> out(25);
  mixer.Mix(out.data(), 25);
  // Frame 23 of a 10-frame loop reads position 3, hence 0.3.
  EXPECT_NEAR(out[23], 0.3f, 1e-5f);
  EXPECT_TRUE(mixer.IsPlaying(7));
  mixer.Stop(7);
  // The buffer still holds the ramp from the first call, so a zero here shows that Mix overwrites
  // old contents even with no voice left.
  mixer.Mix(out.data(), 25);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(Mixer, ClipsWithoutSamplesKeepTimeInSilence) {
  Mixer mixer(1000, 1);
  mixer.Add(1, {AudioClip::Silent("quiet", 0.05f), 1.0f, 1.0f});
  // 0.05 s is 50 output frames, give or take the rounding of 0.05f.
  std::vector<float> out(49);
  mixer.Mix(out.data(), 49);
  EXPECT_TRUE(mixer.IsPlaying(1));
  EXPECT_FLOAT_EQ(out[20], 0.0f);
  // 51 frames in all, one beyond the nominal 50, so the voice has ended whichever way 0.05f
  // rounds.
  mixer.Mix(out.data(), 2);
  EXPECT_FALSE(mixer.IsPlaying(1));
  // A clip of zero length is already over when asked about, before anything is mixed.
  mixer.Add(2, {AudioClip::Silent("empty", 0.0f), 1.0f, 1.0f});
  EXPECT_FALSE(mixer.IsPlaying(2));
}

}  // namespace
