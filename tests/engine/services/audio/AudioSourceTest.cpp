// The sound source component: volume range, pitch, one-shots over the main voice, and
// is-playing that follows the device clock.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/audio/AudioSource.h"
#include "engine/services/audio/SilentAudioDevice.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Every test gets a world with a silent device installed and one source on an object named
// "speaker". The world owns the device after Install; moving the unique_ptr leaves the object
// where it is, so the raw pointer taken beforehand stays usable for reading what was played.
class AudioSourceTest : public testing_support::WorldFixture {
 protected:
  AudioSourceTest() {
    auto d = std::make_unique<engine::SilentAudioDevice>();
    device = d.get();
    device->Attach(world);
    world.Install<engine::AudioDevice>(std::move(d));
    source = &world.CreateObject("speaker").AddComponent<AudioSource>();
  }
  engine::SilentAudioDevice* device = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
  // Values inside the range and both of its ends are kept as they are; 1.2 drops to 1 and -0.1
  // rises to 0.
  const struct {
    float set;
    float kept;
  } kCases[] = {{0.5f, 0.5f}, {1.2f, 1.0f}, {-0.1f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : kCases) {
    source->SetVolume(c.set);
    EXPECT_FLOAT_EQ(source->Volume(), c.kept) << c.set;
  }
}

TEST_F(AudioSourceTest, OneShotsPlayAtVolumeTimesScaleAndTheCurrentPitch) {
  const auto clip = AudioClip::Silent("coin", 0.5f);
  source->SetVolume(0.5f);
  source->SetPitch(1.2f);
  source->PlayOneShot(clip, 0.8f);
  ASSERT_EQ(device->Plays().size(), 1u);
  // The source volume times the one-shot's scale: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(device->Plays()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(device->Plays()[0].pitch, 1.2f);
  EXPECT_TRUE(source->IsPlaying());
  // 0.5 s at pitch 1.2 lasts about 0.417 s.
  Frames(24);  // 0.4 s
  EXPECT_TRUE(source->IsPlaying());
  Frames(2);  // 0.433 s
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, IsPlayingHoldsWhileAnyOneShotOrTheMainVoiceSounds) {
  source->SetClip(AudioClip::Silent("track", 1.0f));
  source->Play();
  source->PlayOneShot(AudioClip::Silent("long", 2.0f));
  Frames(90);  // 1.5 s: the track ended, the one-shot goes on
  EXPECT_TRUE(source->IsPlaying());
  // 130 frames in all, about 2.17 s, which is past the end of the 2 s one-shot too.
  Frames(40);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceAndStopEndsEverything) {
  source->SetClip(AudioClip::Silent("track", 1.0f));
  source->Play();
  Frames(30);
  source->Play();  // from the start again: lasts a full second from here
  // 1.25 s after the first Play but only 0.75 s after the second, so the 1 s clip still sounds
  // only because Play began it anew.
  Frames(45);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(device->PlayingCount(), 1u);
  source->PlayOneShot(AudioClip::Silent("fx", 5.0f));
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(device->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingVoices) {
  source->SetClip(AudioClip::Silent("music", 10.0f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(AudioClip::Silent("fx", 10.0f), 0.5f);
  // The change comes after both voices started. The one-shot has to keep its own scale for this:
  // 0.4 * 0.5 = 0.2, while the main voice goes to 0.4.
  source->SetVolume(0.4f);
  EXPECT_FLOAT_EQ(device->VoiceVolume(device->Plays()[0].voice), 0.4f);
  EXPECT_FLOAT_EQ(device->VoiceVolume(device->Plays()[1].voice), 0.2f);
  EXPECT_TRUE(device->Plays()[0].loop);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItsSound) {
  source->PlayOneShot(AudioClip::Silent("fx", 5.0f));
  // No frame runs between the play and the check, so the 5 s clip can't have ended by itself:
  // switching off has to stop it at once.
  source->GetObject().SetActive(false);
  EXPECT_EQ(device->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, WithoutAClipOrADeviceNothingPlays) {
  // No clip has been set yet, so Play has nothing to start and the device records nothing.
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(device->Plays().empty());
  EXPECT_FALSE(source->IsPlaying());

  // A second world in which no device is installed. The source has a clip this time, so the absent
  // device is the only reason for silence.
  engine::World bare;
  auto& lonely = bare.CreateObject("lonely").AddComponent<AudioSource>();
  lonely.SetClip(AudioClip::Silent("x", 1.0f));
  lonely.Play();
  EXPECT_FALSE(lonely.IsPlaying());
}

}  // namespace
