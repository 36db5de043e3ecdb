/*
 * Plays each kind of sound asset and checks what reaches the silent device. An asset holds only
 * clips and settings, and its Play passes them to the current AudioSystem, which the fixture has
 * initialised. Pitch history and the limit on simultaneous sounds belong to that system, so
 * different assets can affect each other.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "services/audio/AudioCollection.h"
#include "services/audio/AudioTrack.h"
#include "services/audio/AudioTrackCustomCount.h"
#include "services/audio/AudioTrackPitchable.h"
#include "services/audio/AudioTrackSequence.h"
#include "services/audio/AudioTrackSpecificCount.h"
#include "tests/services/audio/AudioFixture.h"

namespace {

using namespace Taloro::Managers::AudioSystem;

class AudioAssetsTest : public testing_support::AudioFixture {};

TEST_F(AudioAssetsTest, TrackPlaysItsClipAtItsVolumeThroughTheBaseReference) {
  auto track = std::make_shared<AudioTrack>();
  track->Clip = Clip("t", 0.1f);
  track->Volume = 0.4f;
  const SoundPtr sound = track;
  sound->Play();
  ASSERT_EQ(PlayCount("t"), 1u);
  EXPECT_FLOAT_EQ(device->PlaysOf("t")[0].volume, 0.4f);
}

TEST_F(AudioAssetsTest, CollectionPicksEveryClipOfItsListAndNothingElse) {
  AudioCollection collection;
  collection.AudioClips = {Clip("c0", 0.1f), Clip("c1", 0.1f), Clip("c2", 0.1f)};
  // Sixty plays over three clips leave ample room for each to turn up.
  for (int i = 0; i < 60; ++i) collection.Play();
  std::set<std::string> played;
  for (const auto& p : device->Plays()) played.insert(p.clip);
  EXPECT_EQ(device->Plays().size(), 60u);
  EXPECT_EQ(played, (std::set<std::string>{"c0", "c1", "c2"}));
}

TEST_F(AudioAssetsTest, PitchableSkipsPlaysWithinItsReplayDelayCountedFromTimeZero) {
  AudioTrackPitchable swallow;
  swallow.Clip = Clip("gulp", 0.1f);
  swallow.PitchIncrement = 0.1f;
  swallow.ReplayDelay = 2.0f;
  // At 1.9 s the 2 s delay, counted from 0, has not passed; at 2.05 s it has. The third call comes
  // at 3.05 s, only 1 s after the play.
  Simulate(1.9);
  swallow.Play();
  EXPECT_EQ(PlayCount("gulp"), 0u) << "a clip never played counts as played at 0";
  Simulate(0.15);
  swallow.Play();
  EXPECT_EQ(PlayCount("gulp"), 1u);
  Simulate(1.0);
  swallow.Play();
  EXPECT_EQ(PlayCount("gulp"), 1u) << "1 s after the last play, within the delay";
}

TEST_F(AudioAssetsTest, PitchableWithAShortDelayRisesOnQuickRepeats) {
  AudioTrackPitchable swallow;
  swallow.Clip = Clip("pop", 0.05f);
  swallow.PitchIncrement = 0.05f;
  swallow.ReplayDelay = 0.05f;
  Simulate(1.0);
  // The gap of 0.1 s is longer than the replay delay, so no play is skipped, and short enough for
  // the pitch to keep rising: 1, 1.05, 1.1.
  for (int i = 0; i < 3; ++i) {
    swallow.Play();
    Simulate(0.1);
  }
  const auto pitches = PitchesOf("pop");
  ASSERT_EQ(pitches.size(), 3u);
  EXPECT_NEAR(pitches[2], 1.1f, 1e-5);
}

TEST_F(AudioAssetsTest, SpecificCountAndCustomCountGoThroughTheSharedLimit) {
  AudioTrackCustomCount coin;
  coin.AudioClips = {Clip("coin", 1.0f)};
  coin.CountToPlay = 2;
  AudioTrackSpecificCount eating;
  eating.AudioClips = {Clip("eat", 1.0f)};
  for (int i = 0; i < 3; ++i) coin.Play();
  EXPECT_EQ(PlayCount("coin"), 2u);
  // No time passes between the calls, so both coins are still sounding and 7 - 2 = 5 places
  // remain.
  for (int i = 0; i < 8; ++i) eating.Play();
  EXPECT_EQ(PlayCount("eat"), 5u) << "the two coins take two of the seven places";
}

TEST_F(AudioAssetsTest, SequenceAssetPlaysItsSteps) {
  AudioTrackSequence jingle;
  // The second step starts after the first clip's length and its delay, 0.2 + 0.1 = 0.3 s, which
  // the 0.35 s simulated below just covers.
  jingle._sequence = {{Clip("j1", 0.2f), 0.1f}, {Clip("j2", 0.2f), 0.0f}};
  jingle.Volume = 0.5f;
  jingle.Play();
  Simulate(0.35);
  ASSERT_EQ(PlayCount("j2"), 1u);
  EXPECT_NEAR(PlayTimes("j2")[0] - PlayTimes("j1")[0], 0.3, 1e-4);
  EXPECT_FLOAT_EQ(device->PlaysOf("j2")[0].volume, 0.5f);
}

TEST_F(AudioAssetsTest, EveryKindDoesNothingWithoutACurrentSystemOrWithAnEmptyList) {
  AudioTrack track;
  track.Clip = Clip("t", 0.1f);
  AudioCollection emptyCollection;
  AudioTrackSpecificCount emptySpecific;
  AudioTrackCustomCount emptyCustom;
  const std::vector<const AudioFileBase*> all = {&track, &emptyCollection, &emptySpecific, &emptyCustom};
  for (const auto* sound : all) sound->Play();
  EXPECT_EQ(PlayCount("t"), 1u);
  // Takes the current system away. The second round of plays must then do nothing, so the count
  // stays at the one play from the first round.
  world.Destroy(audio->GetObject());
  Frames(1);
  for (const auto* sound : all) sound->Play();
  EXPECT_EQ(PlayCount("t"), 1u);
}

}  // namespace
