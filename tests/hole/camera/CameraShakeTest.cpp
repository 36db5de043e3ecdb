// The noise-gain shaker: the gain holds for the time given, then drops to 0.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "hole/camera/CameraShake.h"
#include "tests/support/WorldFixture.h"

namespace {

class CameraShakeTest : public testing_support::WorldFixture {
 protected:
  // The shaker finds its camera by itself, so the VirtualCamera is put on the object first.
  CameraShake& Make(const char* name) {
    engine::Object& o = world.CreateObject(name);
    o.AddComponent<engine::VirtualCamera>();
    return o.AddComponent<CameraShake>();
  }
};

TEST_F(CameraShakeTest, TheGainHoldsForTheTimeThenDropsToZero) {
  CameraShake& shake = Make("Camera");
  shake.ShakeCamera(0.8f, 0.5f);
  EXPECT_FLOAT_EQ(shake._virtualCamera->noise.amplitudeGain, 0.8f);
  // The two waits end at 0.45 s and 0.55 s, on either side of the 0.5 s duration.
  Simulate(0.45);
  EXPECT_FLOAT_EQ(shake._virtualCamera->noise.amplitudeGain, 0.8f);
  Simulate(0.1);
  EXPECT_FLOAT_EQ(shake._virtualCamera->noise.amplitudeGain, 0.0f);
  EXPECT_LE(shake._shakeTimer, 0.0f);
}

TEST_F(CameraShakeTest, CurrentIsTheOneCreatedLast) {
  Make("First");
  CameraShake& second = Make("Second");
  // Current is shared by all shakers, and each new one takes it over from the last.
  EXPECT_EQ(CameraShake::Current.Get(), &second);
}

}  // namespace
