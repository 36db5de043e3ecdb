/*
 * Drives BackgroundMusic in a simulated world and checks what reaches a SilentAudioDevice. The
 * fixture installs the device, Make builds one object holding an AudioSource and the music
 * component, and the tests then advance time with Simulate or Frames. Track order is read from the
 * device's list of plays, and fades from the volume of the source.
 */
#include "services/audio/BackgroundMusic.h"

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/services/audio/AudioSource.h"
#include "engine/services/audio/SilentAudioDevice.h"
#include "tests/support/WorldFixture.h"

namespace {

class BackgroundMusicTest : public testing_support::WorldFixture {
 protected:
  // The raw pointer is taken before the move, because owned is null afterwards. The world then
  // owns the device and the fixture only borrows it.
  BackgroundMusicTest() {
    auto owned = std::make_unique<engine::SilentAudioDevice>();
    device = owned.get();
    world.Install<engine::AudioDevice>(std::move(owned));
    device->Attach(world);
  }

  void Make(std::vector<engine::ClipPtr> tracks, float maxVolume = 1.0f, float startVolume = 1.0f) {
    world.Build([&] {
      auto& o = world.CreateObject("Music");
      source = &o.AddComponent<engine::AudioSource>();
      source->SetVolume(startVolume);
      music = &o.AddComponent<BackgroundMusic>();
      music->_backgroundClips = std::move(tracks);
      music->_maxVolume = maxVolume;
    });
  }

  std::vector<std::string> TrackChanges() const {
    std::vector<std::string> names;
    for (const auto& p : device->Plays()) names.push_back(p.clip);
    return names;
  }

  engine::SilentAudioDevice* device = nullptr;
  engine::AudioSource* source = nullptr;
  BackgroundMusic* music = nullptr;
};

TEST_F(BackgroundMusicTest, EveryPassPlaysEachTrackOnceInAShuffledOrder) {
  Make({engine::AudioClip::Silent("m1", 0.5f), engine::AudioClip::Silent("m2", 0.5f),
        engine::AudioClip::Silent("m3", 0.5f)});
  music->Activate();
  // Twenty seconds of half-second clips give about 40 starts, so asking for 30 leaves room for
  // frames lost between tracks.
  Simulate(20.0);
  const auto changes = TrackChanges();
  ASSERT_GE(changes.size(), 30u);
  std::set<std::vector<std::string>> orders;
  for (std::size_t pass = 0; pass + 3 <= 30; pass += 3) {
    std::vector<std::string> group(changes.begin() + static_cast<long>(pass),
                                   changes.begin() + static_cast<long>(pass) + 3);
    orders.insert(group);
    std::sort(group.begin(), group.end());
    EXPECT_EQ(group, (std::vector<std::string>{"m1", "m2", "m3"})) << "pass starting at change " << pass;
  }
  // If the six orders were equally likely, ten passes would all agree about once in ten million
  // runs (6 to the power 9).
  EXPECT_GT(orders.size(), 1u) << "ten passes in the same order: not shuffled";
}

TEST_F(BackgroundMusicTest, NextTrackStartsOnlyWhenTheCurrentHasEnded) {
  Make({engine::AudioClip::Silent("long", 2.0f), engine::AudioClip::Silent("other", 2.0f)});
  Frames(1);
  ASSERT_EQ(device->Plays().size(), 1u);
  // One frame plus 1.9 s stays short of the 2 s clip; the further 0.2 s goes past its end.
  Simulate(1.9);
  EXPECT_EQ(device->Plays().size(), 1u);
  Simulate(0.2);
  EXPECT_EQ(device->Plays().size(), 2u);
  EXPECT_NE(TrackChanges()[0], TrackChanges()[1]);
}

TEST_F(BackgroundMusicTest, FadesOutInAboutOneSecondAndBackInAfterActivate) {
  Make({engine::AudioClip::Silent("m", 60.0f)}, 1.0f, 1.0f);
  music->Deactivate();
  Simulate(0.5);
  EXPECT_NEAR(source->Volume(), 0.5f, 0.02f) << "one volume unit per second";
  // 1.05 s in all is slightly more than a full unit needs, and the exact zero shows that the fade
  // does not run below it.
  Simulate(0.55);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  music->Activate();
  Simulate(1.05);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(device->VoiceVolume(device->Plays()[0].voice), 1.0f) << "the fade reaches the playing voice";
}

TEST_F(BackgroundMusicTest, WithoutActivateTheMusicFadesOut) {
  Make({engine::AudioClip::Silent("m", 60.0f)}, 1.0f, 0.8f);
  Simulate(1.0);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

TEST_F(BackgroundMusicTest, ATargetBetweenZeroAndOneIsHeldWithinOneFrameStep) {
  Make({engine::AudioClip::Silent("m", 60.0f)}, 0.5f, 0.0f);
  music->Activate();
  Simulate(1.0);
  // The volume moves by about 1/60 a frame and may land on either side of 0.5, so one step plus
  // rounding is allowed. Ten frames in a row would expose a drift.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_NEAR(source->Volume(), 0.5f, 1.0f / 60 + 1e-5f);
  }
}

TEST_F(BackgroundMusicTest, RepeatedTracksStillPlayAndAMissingSourceIsReportedOnce) {
  const auto same = engine::AudioClip::Silent("same", 0.2f);
  // Both entries are one clip, so a picker that insisted on a different clip would stall. Two
  // seconds hold about ten plays of 0.2 s, and eight are required.
  Make({same, same});
  Simulate(2.0);
  EXPECT_GE(device->Plays().size(), 8u);

  BackgroundMusic* orphan = nullptr;
  world.Build([&] {
    orphan = &world.CreateObject("NoSource").AddComponent<BackgroundMusic>();
    orphan->_backgroundClips = {engine::AudioClip::Silent("x", 1.0f)};
  });
  Frames(3);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "BackgroundMusic"), 1);
}

}  // namespace
