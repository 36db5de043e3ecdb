// The SDL audio device on SDL's dummy output: voices start, stop and change volume through
// the device lock while SDL's audio thread mixes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/audio/SdlAudioDevice.h"

namespace {

TEST(SdlAudioDevice, PlaysStopsAndReportsVoicesOnTheDummyOutput) {
  // Machines without sound hardware still have SDL's dummy driver; an explicit choice stays.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<engine::SdlAudioDevice> device;
  if (auto st = engine::SdlAudioDevice::Open(device); !st) GTEST_SKIP() << st.error();
  ASSERT_GT(device->SampleRate(), 0);
  ASSERT_GT(device->Channels(), 0);

  std::vector<float> tone(48000 * 30, 0.25f);
  const auto clip = engine::AudioClip::FromSamples("long", 48000, std::move(tone));
  const auto a = device->Play({clip, 0.5f, 1.0f});
  const auto b = device->Play({clip, 0.5f, 2.0f, true});
  EXPECT_NE(a, b);
  EXPECT_TRUE(device->IsPlaying(a));  // 30 s of clip cannot have run out yet
  EXPECT_TRUE(device->IsPlaying(b));
  device->SetVolume(a, 0.1f);
  device->Stop(a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  EXPECT_EQ(device->Play({nullptr}), 0u);
  EXPECT_GE(device->Clock(), 0.0);
}

}  // namespace
