// The headless audio device: its clock, when voices end (length / pitch), and what it records.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/audio/SilentAudioDevice.h"

namespace {

using engine::AudioClip;
using engine::SilentAudioDevice;

TEST(SilentAudioDevice, AVoiceLastsTheClipLengthDividedByThePitch) {
  // The last column is length / pitch, for example 0.3 / 1.5 = 0.2 s.
  const struct {
    float length;
    float pitch;
    double lasts;
  } kCases[] = {{1.0f, 1.0f, 1.0}, {1.0f, 2.0f, 0.5}, {1.0f, 0.5f, 2.0}, {0.3f, 1.5f, 0.2}};
  for (const auto& c : kCases) {
    SilentAudioDevice device;
    const auto voice = device.Play({AudioClip::Silent("c", c.length), 1.0f, c.pitch});
    // Checks 0.01 s before the expected end and then 0.01 s after it, a margin that keeps float
    // rounding from deciding the result.
    device.Update(c.lasts - 0.01);
    EXPECT_TRUE(device.IsPlaying(voice)) << c.length << " at pitch " << c.pitch;
    device.Update(0.02);
    EXPECT_FALSE(device.IsPlaying(voice)) << c.length << " at pitch " << c.pitch;
  }
}

TEST(SilentAudioDevice, LoopingVoicesPlayUntilStopped) {
  SilentAudioDevice device;
  const auto voice = device.Play({AudioClip::Silent("music", 2.0f), 1.0f, 1.0f, true});
  // Fifty times the clip's length, so only the loop flag can keep the voice going.
  device.Update(100.0);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.PlayingCount(), 0u);
}

TEST(SilentAudioDevice, RecordsEveryPlayWithClampedValuesAndTime) {
  SilentAudioDevice device;
  engine::Trace trace;
  trace.SetCapture(true);
  device.SetTrace(&trace);
  const auto clip = AudioClip::Silent("pop", 0.1f);
  device.Play({clip, 0.5f, 1.0f});
  // Moves the clock so that the later plays carry a different time from the first, 0.25 instead of
  // 0.
  device.Update(0.25);
  // Both values lie above their ranges and the next play's lie below. The device records what it
  // uses after clamping, not what was asked for.
  device.Play({clip, 7.0f, 10.0f});
  device.Play({clip, -1.0f, -2.0f});
  device.Play({nullptr, 1.0f, 1.0f});  // no clip: nothing plays, nothing is recorded

  const auto& plays = device.Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "pop");
  EXPECT_DOUBLE_EQ(plays[0].time, 0.0);
  EXPECT_DOUBLE_EQ(plays[1].time, 0.25);
  EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(plays[1].pitch, engine::AudioDevice::kMaxPitch);
  EXPECT_FLOAT_EQ(plays[2].volume, 0.0f);
  EXPECT_FLOAT_EQ(plays[2].pitch, engine::AudioDevice::kMinPitch);

  // The trace gets the same three plays with the same clamped values: record 1 asked for volume 7
  // and pitch 10 and shows 1 and 3.
  const auto records = trace.OfKind("sound");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1]["clip"], "pop");
  EXPECT_FLOAT_EQ(records[1]["volume"].get<float>(), 1.0f);
  EXPECT_FLOAT_EQ(records[1]["pitch"].get<float>(), 3.0f);
}

TEST(SilentAudioDevice, NanValuesBecomeSafeOnes) {
  SilentAudioDevice device;
  // Comparisons with NaN are false, so an ordinary clamp such as std::clamp lets it through; it
  // needs a case of its own. Volume falls back to silence, pitch to the normal 1 rather than to
  // the lower limit.
  const auto voice = device.Play({AudioClip::Silent("c", 1.0f), std::nanf(""), std::nanf("")});
  EXPECT_FLOAT_EQ(device.Plays()[0].volume, 0.0f);
  EXPECT_FLOAT_EQ(device.Plays()[0].pitch, 1.0f);
  // The same rule has to hold for a voice that is already playing, not just at Play.
  device.SetVolume(voice, std::nanf(""));
  EXPECT_FLOAT_EQ(device.VoiceVolume(voice), 0.0f);
}

TEST(SilentAudioDevice, AttachedToAWorldItKeepsRealTimeAndRecordsIntoItsTrace) {
  engine::World world;
  world.GetTrace().SetCapture(true);
  SilentAudioDevice device;
  // Attaching is all the setup there is: from here the world's frames advance the device clock
  // without calls to Update, and plays go to the world's trace without SetTrace.
  device.Attach(world);
  // The game clock stops (the social SDK covers the game); sound keeps real time.
  world.SetTimeScale(0.0f);
  const auto voice = device.Play({AudioClip::Silent("jingle", 1.0f)});
  world.RunFrames(54);  // 0.9 s
  EXPECT_TRUE(device.IsPlaying(voice));
  world.RunFrames(12);  // 1.1 s
  EXPECT_FALSE(device.IsPlaying(voice));
  // 54 + 12 = 66 frames at 60 per second, 1.1 s, although the time scale is zero.
  EXPECT_NEAR(device.Clock(), 66.0 / 60.0, 1e-4);
  EXPECT_EQ(world.GetTrace().OfKind("sound").size(), 1u);
}

}  // namespace

namespace {

TEST(SilentAudioDevice, KeepsABoundedHistoryOfTheLatestPlaysAndCountsThemAll) {
  SilentAudioDevice device;
  // Ten plays more than the history holds, so c0 to c9 are dropped and c10 becomes the oldest one
  // kept.
  const std::size_t total = SilentAudioDevice::kPlayHistory + 10;
  for (std::size_t i = 0; i < total; ++i) device.Play({AudioClip::Silent("c" + std::to_string(i), 0.1f), 1.0f, 1.0f});
  EXPECT_EQ(device.Plays().size(), SilentAudioDevice::kPlayHistory);
  EXPECT_EQ(device.Plays().front().clip, "c10") << "the oldest plays go first";
  EXPECT_EQ(device.Plays().back().clip, "c" + std::to_string(total - 1));
  // The count is separate from the bounded list and includes the dropped plays; ClearRecords sets
  // it back to zero.
  EXPECT_EQ(device.PlayCount(), total);
  device.ClearRecords();
  EXPECT_EQ(device.PlayCount(), 0u);
}

}  // namespace
