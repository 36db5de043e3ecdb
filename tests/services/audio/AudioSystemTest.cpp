/*
 * Checks the system that all sounds go through: plain and pitched one-shots, playback with a
 * limit, and sequences. Two records kept by the system link the calls: the last play time of each
 * clip, and one count of sounding clips shared by both limited methods. Time is the game clock, so
 * the tests move it with Simulate and then compare what the device and the trace recorded.
 */
#include "services/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "tests/services/audio/AudioFixture.h"

namespace {

using Taloro::Managers::AudioSystem::AudioSequenceData;

class AudioSystemTest : public testing_support::AudioFixture {};

TEST_F(AudioSystemTest, InitializeStoresThePrefixAndMakesTheLastOneCurrent) {
  EXPECT_EQ(AudioSystem::Current.Get(), audio);
  EXPECT_EQ(audio->GamePrefix(), "G");
  AudioSystem* second = nullptr;
  world.Build([&] { second = &world.CreateObject("Audio2").AddComponent<AudioSystem>(); });
  EXPECT_EQ(AudioSystem::Current.Get(), audio) << "creation alone does not make it current";
  second->Initialize("H");
  EXPECT_EQ(AudioSystem::Current.Get(), second);
  // The first system still exists, but it does not take over again: Current stays empty until some
  // system is initialised.
  world.Destroy(second->GetObject());
  EXPECT_FALSE(AudioSystem::Current);
}

TEST_F(AudioSystemTest, PlainPlaybackAtPitchOneIsRecordedInTheHistory) {
  const auto clip = Clip("a", 0.2f);
  EXPECT_EQ(audio->GetLastPlaytime(clip), 0.0f) << "never played";
  EXPECT_EQ(audio->GetLastPlaytime(nullptr), 0.0f) << "missing clip";
  // A pitch left over on the source must not leak into a plain play.
  plain->SetPitch(2.0f);
  // Moves the clock off zero, since 0 is also the answer for a clip that was never played.
  Simulate(1.25);
  audio->PlayOneShot(clip, 0.5f);
  ASSERT_EQ(PlayCount("a"), 1u);
  EXPECT_FLOAT_EQ(device->PlaysOf("a")[0].pitch, 1.0f) << "the plain source is reset to pitch 1";
  EXPECT_FLOAT_EQ(device->PlaysOf("a")[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(audio->GetLastPlaytime(clip), static_cast<float>(Now()));
  audio->PlayOneShot(nullptr, 1.0f);
  EXPECT_EQ(device->Plays().size(), 1u) << "a missing clip plays nothing";
}

TEST_F(AudioSystemTest, PitchRisesForRepeatsWithinHalfASecondAndResetsAfterAGap) {
  // The first play sounds at 1 whether it comes before or after the first half second.
  for (const double start : {0.0, 5.0}) {
    SCOPED_TRACE(start);
    const auto clip = Clip("bite", 0.05f);
    Simulate(start);
    // The plays are 0.1 s apart, well within half a second, so each repeat adds the increment of
    // 0.1: 1.0, 1.1, 1.2.
    for (int i = 0; i < 3; ++i) {
      audio->PlayOneShot(clip, 1.0f, 0.1f);
      Simulate(0.1);
    }
    Simulate(0.5);  // 0.6 s after the third play
    audio->PlayOneShot(clip, 1.0f, 0.1f);
    const auto pitches = PitchesOf("bite");
    ASSERT_EQ(pitches.size(), 4u);
    EXPECT_NEAR(pitches[0], 1.0f, 1e-5);
    EXPECT_NEAR(pitches[1], 1.1f, 1e-5);
    EXPECT_NEAR(pitches[2], 1.2f, 1e-5);
    EXPECT_NEAR(pitches[3], 1.0f, 1e-5);
    // Lets the second round count its four plays from nothing.
    device->ClearRecords();
  }
}

TEST_F(AudioSystemTest, EachClipKeepsItsOwnPitchAndPlainPlaysStayAtOne) {
  const auto a = Clip("a", 0.05f), b = Clip("b", 0.05f);
  Simulate(1.0);
  audio->PlayOneShot(a, 1.0f, 0.25f);
  audio->PlayOneShot(a, 1.0f, 0.25f);
  audio->PlayOneShot(b, 1.0f, 0.25f);
  // A plain play in the middle sounds at 1 but does not interrupt the climb: the next pitched play
  // of this clip is its third and sounds at 1 + 2 * 0.25 = 1.5.
  audio->PlayOneShot(a, 1.0f);
  audio->PlayOneShot(a, 1.0f, 0.25f);
  EXPECT_EQ(PitchesOf("a"), (std::vector<float>{1.0f, 1.25f, 1.0f, 1.5f}));
  EXPECT_EQ(PitchesOf("b"), (std::vector<float>{1.0f}));
}

TEST_F(AudioSystemTest, SeventhLimitedSoundIsTheLastUntilTheFirstHasRunItsLength) {
  const auto clip = Clip("crunch", 1.0f);
  // The seven start at 0, 0.1 and so on up to 0.6, and each holds its place for the clip's length
  // of 1 s.
  for (int i = 0; i < 7; ++i) {
    audio->Play3SoundOneTime(clip, 1.0f);
    Simulate(0.1);
  }
  EXPECT_EQ(PlayCount("crunch"), 7u);
  audio->Play3SoundOneTime(clip, 1.0f);  // t = 0.7: seven are counted
  EXPECT_EQ(PlayCount("crunch"), 7u);
  Simulate(0.2);  // t = 0.9: the first still counts
  audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("crunch"), 7u);
  Simulate(0.15);  // t = 1.05: the first has run its second
  audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("crunch"), 8u);
  // Only one place was free at 1.05 s, because the second sound started at 0.1 and runs until 1.1.
  audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("crunch"), 8u) << "the new one took the freed place";
}

TEST_F(AudioSystemTest, BothLimitedPlaybacksShareOneCounter) {
  const auto clip = Clip("c", 1.0f);
  audio->Play3SoundOneTime(clip, 1.0f);
  audio->Play3SoundOneTime(clip, 1.0f);
  // The limit is compared with all sounds counted so far, not with those this method started
  // itself.
  audio->PlaySpecificCountAtTime(clip, 1.0f, 2);
  EXPECT_EQ(PlayCount("c"), 2u) << "two are playing: a limit of 2 plays nothing";
  audio->PlaySpecificCountAtTime(clip, 1.0f, 3);
  EXPECT_EQ(PlayCount("c"), 3u);
  // Three are playing, so these four bring the count to 7 under a limit high enough not to matter.
  for (int i = 0; i < 4; ++i) audio->PlaySpecificCountAtTime(clip, 1.0f, 100);
  EXPECT_EQ(PlayCount("c"), 7u);
  audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("c"), 7u) << "sounds of the other playback count against the limit of 7";
  Simulate(1.05);
  // With a limit of 1 this plays only if the count is back at zero, so it shows that all seven
  // places were released.
  audio->PlaySpecificCountAtTime(clip, 1.0f, 1);
  EXPECT_EQ(PlayCount("c"), 8u) << "all places are free once the sounds have run";
}

TEST_F(AudioSystemTest, LimitedPlaybacksGiveTheirPlacesBackWhenStoppedAndMissingClipsTakeNone) {
  const auto clip = Clip("d", 10.0f);
  // Seven missing clips would fill the limit if they were counted, and the real clip after them
  // would stay silent.
  for (int i = 0; i < 7; ++i) audio->Play3SoundOneTime(nullptr, 1.0f);
  audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("d"), 1u) << "missing clips neither play nor count";
  for (int i = 0; i < 6; ++i) audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("d"), 7u);
  // Switching the system's object off stops its sequences before the 10 s have run.
  audio->GetObject().SetActive(false);
  audio->GetObject().SetActive(true);
  // The clips last 10 s and no time has passed, so this can only play if stopping the sequences
  // released their places.
  audio->Play3SoundOneTime(clip, 1.0f);
  EXPECT_EQ(PlayCount("d"), 8u);
}

TEST_F(AudioSystemTest, SequencePlaysEachClipAfterThePreviousLengthAndDelay) {
  const auto first = Clip("s1", 1.0f), second = Clip("s2", 2.0f);
  // The second clip is due after the first one's length and delay, 1.0 + 0.5 = 1.5 s. The checks
  // look just before that, at 1.45 s, and just after, at 1.55 s.
  audio->PlaySequence({AudioSequenceData{first, 0.5f}, AudioSequenceData{second, 0.0f}}, 0.8f);
  ASSERT_EQ(PlayCount("s1"), 1u) << "the first clip starts inside the call";
  EXPECT_FLOAT_EQ(device->PlaysOf("s1")[0].volume, 0.8f);
  Simulate(1.45);
  EXPECT_EQ(PlayCount("s2"), 0u);
  Simulate(0.1);
  ASSERT_EQ(PlayCount("s2"), 1u);
  EXPECT_NEAR(PlayTimes("s2")[0] - PlayTimes("s1")[0], 1.5, 1e-4);
  const double secondStart = PlayTimes("s2")[0];
  // Runs to 1.95 s after the second clip started, just short of its 2 s length with no delay. The
  // sequence must still be running here and be gone 0.1 s later.
  Simulate(secondStart + 1.95 - Now());
  EXPECT_EQ(world.RunningSequenceCount(), 1u) << "the wait follows the last step too";
  Simulate(0.1);
  EXPECT_EQ(world.RunningSequenceCount(), 0u);
  EXPECT_GT(audio->GetLastPlaytime(second), audio->GetLastPlaytime(first));
}

TEST_F(AudioSystemTest, PlayOneAtTimeHasNoEffect) {
  audio->PlayOneAtTime({AudioSequenceData{Clip("x", 1.0f), 0.0f}}, 1.0f);
  // Two frames give a sound or a sequence the chance to start, so the checks do not pass merely
  // because they came too early.
  Frames(2);
  EXPECT_TRUE(device->Plays().empty());
  EXPECT_EQ(world.RunningSequenceCount(), 0u);
}

TEST_F(AudioSystemTest, MissingSourcesAreReportedOnceAndStillKeepTheHistory) {
  // Only the plain source is removed, the one that PlayOneShot without a pitch increment uses.
  audio->_oneShotAudioSource.Reset();
  const auto clip = Clip("m", 0.1f);
  Simulate(1.0);
  audio->PlayOneShot(clip, 1.0f);
  // The second call must not warn again, but both calls still record the play time although
  // nothing sounded.
  audio->PlayOneShot(clip, 1.0f);
  EXPECT_TRUE(device->Plays().empty());
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "_oneShotAudioSource"), 1);
  EXPECT_FLOAT_EQ(audio->GetLastPlaytime(clip), static_cast<float>(Now()));
}

}  // namespace
