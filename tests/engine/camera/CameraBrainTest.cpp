// Which virtual camera is live, and the blend between two.
#include <gtest/gtest.h>

#include "engine/camera/CameraRegistry.h"
#include "tests/engine/camera/CameraFixture.h"

namespace {

using cameratest::CameraFixture;

// Each test adds virtual cameras to the fixture's world, runs frames and reads which one the brain
// picked and where the real camera ended up. Distinct follow offsets make the position alone tell
// which camera won.
class CameraBrainLive : public CameraFixture {};

TEST_F(CameraBrainLive, HighestPriorityIsLive) {
  auto& low = AddCamera("low", 5, &target, {0, 1, 0});
  auto& high = AddCamera("high", 20, &target, {0, 2, 0});
  auto& mid = AddCamera("mid", 10, &target, {0, 3, 0});
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), &high);
  EXPECT_TRUE(high.IsLive());
  EXPECT_FALSE(low.IsLive());
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 2, 0));

  high.GetObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), &mid);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 3, 0));

  // 11 just beats mid's 10, while high is still inactive and does not compete.
  low.priority = 11;  // read every frame
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), &low);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 1, 0));

  low.SetEnabled(false);
  mid.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), nullptr);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 1, 0));  // nothing live: the camera stays
}

TEST_F(CameraBrainLive, AmongEqualPrioritiesTheOneEnabledLastIsLive) {
  auto& a = AddCamera("a", 10, &target, {0, 1, 0});
  auto& b = AddCamera("b", 10, &target, {0, 2, 0});
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), &b);
  // Switching a off and on again makes it the most recently enabled, which reverses the tie that b
  // won by being added later.
  a.GetObject().SetActive(false);
  a.GetObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), &a);
}

TEST_F(CameraBrainLive, DestroyedLiveCameraHandsOver) {
  auto& a = AddCamera("a", 10, &target, {0, 1, 0});
  auto& b = AddCamera("b", 20, &target, {0, 2, 0});
  Frames(1);
  world.Destroy(b.GetObject());
  Frames(1);
  EXPECT_EQ(brain.LiveCamera(), &a);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 1, 0));
  // The destroyed camera must also leave the registry, so only a is counted.
  EXPECT_EQ(world.Find<engine::CameraRegistry>()->Count(), 1u);
}

TEST_F(CameraBrainLive, OnlyTheLiveCameraRunsItsPipeline) {
  auto& a = AddCamera("a", 10, &target);
  auto& b = AddCamera("b", 5, &target);
  auto& extA = a.GetObject().AddComponent<cameratest::RecordingExtension>();
  auto& extB = b.GetObject().AddComponent<cameratest::RecordingExtension>();
  Frames(3);
  // Three frames with four pipeline stages each make 12 calls; the camera that is not live gets
  // none.
  EXPECT_EQ(extA.calls.size(), 12u);
  EXPECT_TRUE(extB.calls.empty());
}

TEST_F(CameraBrainLive, BrainRunsAfterTheFramesMovesAndTweens) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 5, 0});
  (void)vcam;
  // The target moves inside the tween step; the camera is placed after it in the same frame.
  world.TweenStep.Add([this] { target.GetTransform().Translate({1, 0, 0}); });
  // Two tween steps move the target to x = 2. A brain that ran before the tweens would lag one
  // step and leave the camera at 1.
  Frames(2);
  EXPECT_EQ(CameraPosition(), glm::vec3(2, 5, 0));
}

TEST_F(CameraBrainLive, BlendsLinearlyOverTheBlendTime) {
  brain.blendTime = 0.5f;
  auto& a = AddCamera("a", 10, &target, {0, 0, 0});
  a.fieldOfView = 40.0f;
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(0));  // the first camera cuts in
  EXPECT_FALSE(brain.IsBlending());

  auto& b = AddCamera("b", 20, &target, {8, 0, 0});
  b.fieldOfView = 60.0f;
  // Two steps of 0.125 s are half of the 0.5 s blend, so x is halfway from 0 to 8 and the field of
  // view halfway from 40 to 60. The step is exact in binary, so the blend ends exactly on the
  // fourth frame.
  world.RunFrames(2, 0.125f);
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_EQ(brain.LiveCamera(), &b);
  EXPECT_FLOAT_EQ(CameraPosition().x, 4.0f);
  EXPECT_FLOAT_EQ(brain.FieldOfView(), 50.0f);
  world.RunFrames(2, 0.125f);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(CameraPosition(), glm::vec3(8, 0, 0));
  EXPECT_EQ(brain.FieldOfView(), 60.0f);
}

TEST_F(CameraBrainLive, BlendFromASwitchedOffCameraStartsFromItsLastView) {
  brain.blendTime = 1.0f;
  auto& a = AddCamera("a", 10, &target, {0, 0, 0});
  auto& b = AddCamera("b", 5, &target, {10, 0, 0});
  (void)b;
  world.RunFrames(1, 0.25f);
  a.GetObject().SetActive(false);
  target.GetTransform().SetPosition({0, 4, 0});  // the old view stays a still picture
  // A quarter of the one-second blend has passed: x = 10 / 4 and y = 4 / 4. If the old view still
  // followed the target, y would already be 4.
  world.RunFrames(1, 0.25f);
  EXPECT_FLOAT_EQ(CameraPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(CameraPosition().y, 1.0f);
  world.RunFrames(3, 0.25f);
  EXPECT_EQ(CameraPosition(), glm::vec3(10, 4, 0));
}

TEST_F(CameraBrainLive, WithoutBlendTimeASwitchCuts) {
  AddCamera("a", 10, &target, {0, 0, 0});
  Frames(1);
  AddCamera("b", 20, &target, {0, 0, 7});
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 7));
  EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainLive, IgnoringTheTimeScaleKeepsShakesAndBlendsGoing) {
  brain.ignoreTimeScale = true;
  auto& vcam = AddCamera("a", 10, &target, {0, 0, 0});
  auto& ext = vcam.GetObject().AddComponent<cameratest::RecordingExtension>();
  world.SetTimeScale(0.0f);
  // Time is stopped, so a delta of 0.125 can only be unscaled time. Once the flag is cleared the
  // extension is still called, but with zero.
  world.RunFrames(1, 0.125f);
  EXPECT_EQ(ext.lastDeltaTime, 0.125f);
  brain.ignoreTimeScale = false;
  world.RunFrames(1, 0.125f);
  EXPECT_EQ(ext.lastDeltaTime, 0.0f);
}

}  // namespace
