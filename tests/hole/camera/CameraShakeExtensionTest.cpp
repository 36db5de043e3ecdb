// The growth shake: a random jitter of the camera's position that shrinks linearly to nothing.
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "hole/camera/CameraShakeExtension.h"
#include "tests/support/WorldFixture.h"

namespace {

// The world is never stepped here. Tests update the camera by hand, so one Update is exactly one
// sixtieth of a second of shake.
class CameraShakeExtensionTest : public testing_support::WorldFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  CameraShakeExtensionTest() {
    engine::Object& target = world.CreateObject("Hole");
    engine::Object& cam = world.CreateObject("GameplayCamera");
    vcam = &cam.AddComponent<engine::VirtualCamera>();
    vcam->follow = target.SelfRef();
    shake = &cam.AddComponent<CameraShakeExtension>();
  }
  /// Length of the position correction of one camera update.
  float Update() {
    vcam->UpdateCameraState(kDt);
    return glm::length(vcam->State().positionCorrection);
  }

  engine::VirtualCamera* vcam = nullptr;
  CameraShakeExtension* shake = nullptr;
};

TEST_F(CameraShakeExtensionTest, AHalfSecondShakeFadesLinearlyAndStopsAfterHalfASecond) {
  shake->ShakeCamera(0.5f);
  std::vector<float> jitter;
  // 40 updates cover about 0.67 s, enough to see the shake end and stay ended.
  for (int i = 0; i < 40; ++i) jitter.push_back(Update());
  EXPECT_LE(jitter[0], 1.0f) << "full strength at first: up to the amplitude";
  for (int i = 0; i < 30; ++i) {
    // The share of time left before update i: 1 at i = 0 and 0.5 at i = 15. The jitter is random,
    // so only this upper bound can be checked per update.
    const float strength = (0.5f - static_cast<float>(i) * kDt) / 0.5f;
    EXPECT_LE(jitter[static_cast<std::size_t>(i)], strength + 1e-5f) << "update " << i;
  }
  EXPECT_LE(jitter[15], 0.5f + 1e-5f) << "halfway, half the amplitude";
  // One random sample may be close to zero, so the lower bound is put on the largest of ten.
  float largest = 0.0f;
  for (int i = 0; i < 10; ++i) largest = std::max(largest, jitter[static_cast<std::size_t>(i)]);
  EXPECT_GT(largest, 0.2f) << "it does shake";
  // Starts at 31 because adding up thirty float steps of 1/60 may leave a tiny rest for update 30.
  for (std::size_t i = 31; i < jitter.size(); ++i) EXPECT_EQ(jitter[i], 0.0f) << "update " << i;
  EXPECT_EQ(shake->shakeElapsedTime, 0.0f);
}

TEST_F(CameraShakeExtensionTest, ASecondShakeRestartsAtFullStrengthWithItsOwnDuration) {
  shake->ShakeCamera(0.5f);
  for (int i = 0; i < 20; ++i) Update();
  // Despite its name the field counts down: 20 updates take 0.33 s from 0.5 s and leave about 0.17
  // s.
  ASSERT_LT(shake->shakeElapsedTime, 0.2f);
  shake->ShakeCamera(1.0f);
  EXPECT_FLOAT_EQ(shake->shakeElapsedTime, 1.0f);
  EXPECT_FLOAT_EQ(shake->shakeDuration, 1.0f);
  float largest = 0.0f;
  for (int i = 0; i < 50; ++i) largest = std::max(largest, Update());
  // The first shake had faded to about a third of its strength, so a jitter above 0.5 can only
  // come from the restart.
  EXPECT_GT(largest, 0.5f) << "stronger than what was left of the first";
  EXPECT_GT(shake->shakeElapsedTime, 0.1f) << "still running after 0.83 s";
}

TEST_F(CameraShakeExtensionTest, TheAmplitudeScalesTheJitter) {
  shake->amplitude = 3.0f;
  shake->ShakeCamera(0.5f);
  float largest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    const float j = Update();
    EXPECT_LE(j, 3.0f);
    largest = std::max(largest, j);
  }
  // More than an amplitude of 1 could ever give.
  EXPECT_GT(largest, 1.0f);
}

TEST_F(CameraShakeExtensionTest, OnlyTheBodyStageIsShaken) {
  shake->ShakeCamera(0.5f);
  for (engine::CameraStage stage :
       {engine::CameraStage::Aim, engine::CameraStage::Noise, engine::CameraStage::Finalize}) {
    engine::CameraState state;
    // Calls the stage callback directly with a fresh state, so no body stage can add to the
    // correction.
    shake->PostPipelineStageCallback(*vcam, stage, state, kDt);
    EXPECT_EQ(state.positionCorrection, glm::vec3(0.0f)) << engine::ToString(stage);
  }
  EXPECT_FLOAT_EQ(shake->shakeElapsedTime, 0.5f) << "the other stages take no time off";
}

TEST_F(CameraShakeExtensionTest, IdleItAddsNothing) {
  EXPECT_EQ(Update(), 0.0f);
  // A negative duration must act as no shake and leave the timer at 0, not below it.
  shake->ShakeCamera(-1.0f);
  EXPECT_EQ(Update(), 0.0f);
  EXPECT_EQ(shake->shakeElapsedTime, 0.0f);
}

}  // namespace
