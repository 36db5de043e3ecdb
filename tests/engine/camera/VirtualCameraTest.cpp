// The pipeline of one virtual camera, as the brain places the real camera.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/camera/CameraFixture.h"

namespace {

using cameratest::CameraFixture;
using cameratest::RecordingExtension;
using engine::CameraStage;

// Each test sets up one virtual camera, runs frames and compares the real camera, the brain's
// state or an extension's record with values worked out by hand. The fixture supplies the world,
// target and brain.
class VirtualCameraPipeline : public CameraFixture {};

// Compares by component, so a failure shows which axis is off; the checks are non-fatal and the
// test goes on.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(VirtualCameraPipeline, FollowsItsTargetAtTheFollowOffset) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 8, -6});
  target.GetTransform().SetPosition({3, 0, 4});
  Frames(1);
  // Target (3, 0, 4) plus offset (0, 8, -6) gives (3, 8, -2). The result is written to the virtual
  // camera's own transform as well as the real one.
  EXPECT_EQ(CameraPosition(), glm::vec3(3, 8, -2));
  EXPECT_EQ(vcam.GetTransform().Position(), glm::vec3(3, 8, -2));

  // The offset is read every frame: a zoom-out that moves it moves the camera.
  target.GetTransform().SetPosition({-1, 0, 0});
  vcam.body.followOffset.y = 12.0f;
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(-1, 12, -6));
}

TEST_F(VirtualCameraPipeline, WithoutAFollowTargetStaysWhereItsObjectIs) {
  auto& vcam = AddCamera("fixed", 10);
  vcam.GetTransform().SetPosition({1, 2, 3});
  vcam.GetTransform().SetEulerAngles({30, 0, 0});
  vcam.fieldOfView = 40.0f;
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(1, 2, 3));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(cameraObject.GetTransform().Rotation(), vcam.GetTransform().Rotation())), 1.0f, 1e-6f);
  EXPECT_EQ(brain.FieldOfView(), 40.0f);
}

TEST_F(VirtualCameraPipeline, LooksAtItsLookAtTarget) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 10, -10});
  vcam.lookAt = target.SelfRef();
  target.GetTransform().SetPosition({5, 0, 5});
  Frames(1);
  // The camera sits at (5, 10, -5) and the target at (5, 0, 5), which leaves (0, -10, 10) as the
  // direction to look along.
  ExpectNear(cameraObject.GetTransform().Forward(), glm::normalize(glm::vec3(0, -10, 10)));
}

TEST_F(VirtualCameraPipeline, DampingLagsBehindAndSnapsOnTheFirstFrame) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 0, 0});
  vcam.body.damping = {1.0f, 0.0f, 0.0f};
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(0));
  target.GetTransform().SetPosition({10, 10, 0});
  Frames(1);
  const glm::vec3 p = CameraPosition();
  EXPECT_GT(p.x, 0.0f);
  // Damping of 1 leaves 1% of the gap after one second, so one frame of 1/60 s closes about 7.4%
  // of it, or 0.74 of 10.
  EXPECT_LT(p.x, 2.0f);
  EXPECT_EQ(p.y, 10.0f);  // no damping on y
  Simulate(1.0);
  EXPECT_NEAR(CameraPosition().x, 10.0f, 0.11f);  // 1% of the gap after 1 s
}

TEST_F(VirtualCameraPipeline, ZeroNoiseGainDoesNotShake) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 5, -10});
  vcam.noise.amplitudeGain = 0.0f;
  vcam.noise.profile.rotationAmplitude = glm::vec3(5.0f);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, -10));
    // The zero gain has to cancel the profile's non-zero amplitude on every frame, not just the
    // first.
    EXPECT_EQ(brain.State().positionCorrection, glm::vec3(0.0f));
  }
}

TEST_F(VirtualCameraPipeline, NoiseShakesWithinTheAmplitudeTimesTheGain) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 5, -10});
  vcam.noise.amplitudeGain = 0.5f;
  vcam.noise.profile.positionAmplitude = {2.0f, 1.0f, 0.0f};
  // The shake can reach at most the gain times the length of the amplitude vector: 0.5 × √5, about
  // 1.12.
  const float bound = 0.5f * glm::length(glm::vec3(2.0f, 1.0f, 0.0f));
  float largest = 0.0f;
  glm::vec3 previous = CameraPosition();
  int moves = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const float d = glm::length(CameraPosition() - glm::vec3(0, 5, -10));
    EXPECT_LE(d, bound + 1e-5f);
    largest = std::max(largest, d);
    // The comparison adds 1 for each frame whose position differs from the previous one. Together
    // with the largest distance it rules out noise that is stuck or too faint to see.
    moves += CameraPosition() != previous;
    previous = CameraPosition();
  }
  EXPECT_GT(largest, 0.25f * bound);
  EXPECT_GT(moves, 100);
  // The shake is the state's correction: the virtual camera itself stays on its rails.
  EXPECT_EQ(vcam.GetTransform().Position(), glm::vec3(0, 5, -10));

  // Turning the gain off must remove the whole shake on the next frame, with no remainder left in
  // the position.
  vcam.noise.amplitudeGain = 0.0f;
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, -10));
}

TEST_F(VirtualCameraPipeline, NoiseIsTheSameOnEveryRun) {
  // Each run owns a separate world, so nothing carries over between them. The exact comparison
  // then requires the noise to depend only on the frames that were run.
  auto run = [] {
    engine::World w;
    engine::Object& cam = w.CreateObject("camera");
    cam.AddComponent<engine::CameraBrain>();
    auto& vcam = w.CreateObject("vcam").AddComponent<engine::VirtualCamera>();
    vcam.noise.amplitudeGain = 1.0f;
    vcam.noise.profile.rotationAmplitude = glm::vec3(2.0f);
    w.RunFrames(37);
    return std::make_pair(cam.GetTransform().Position(), cam.GetTransform().Rotation());
  };
  const auto a = run();
  const auto b = run();
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
}

TEST_F(VirtualCameraPipeline, ExtensionsAreCalledAfterEachStageInOrder) {
  auto& vcam = AddCamera("vcam", 10, &target);
  auto& first = vcam.GetObject().AddComponent<RecordingExtension>();
  auto& second = vcam.GetObject().AddComponent<RecordingExtension>();
  first.label = "1:";
  second.label = "2:";
  Frames(1);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"1:Body", "1:Aim", "1:Noise", "1:Finalize"}));
  // The parentheses build a vector of four copies of the pointer, one for each stage.
  EXPECT_EQ(first.cameras, (std::vector<engine::VirtualCamera*>(4, &vcam)));
  EXPECT_FLOAT_EQ(first.lastDeltaTime, 1.0f / 60.0f);
  EXPECT_EQ(second.calls.size(), 4u);

  second.SetEnabled(false);
  first.calls.clear();
  second.calls.clear();
  Frames(2);
  // Two frames of four stages give 8 calls after the clear; the disabled extension is skipped
  // without being removed.
  EXPECT_EQ(first.calls.size(), 8u);
  EXPECT_TRUE(second.calls.empty());
}

TEST_F(VirtualCameraPipeline, ExtensionsRunInComponentOrderAcrossStages) {
  auto& vcam = AddCamera("vcam", 10, &target);
  // One journal for both: the order is stage by stage, each stage through every extension.
  struct Shared : engine::CameraExtension {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void PostPipelineStageCallback(engine::VirtualCamera&, CameraStage stage, engine::CameraState&, float) override {
      journal->push_back(label + ToString(stage));
    }
  };
  std::vector<std::string> journal;
  auto& a = vcam.GetObject().AddComponent<Shared>();
  auto& b = vcam.GetObject().AddComponent<Shared>();
  // The callback uses the journal pointer without a check, so it must be set before the first
  // frame runs.
  a.journal = b.journal = &journal;
  a.label = "a";
  b.label = "b";
  Frames(1);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"aBody", "bBody", "aAim", "bAim", "aNoise", "bNoise", "aFinalize", "bFinalize"}));
}

TEST_F(VirtualCameraPipeline, BodyCorrectionMovesTheFinalPositionOnly) {
  auto& vcam = AddCamera("vcam", 10, &target, {0, 5, -10});
  vcam.body.damping = glm::vec3(0.5f);
  auto& ext = vcam.GetObject().AddComponent<RecordingExtension>();
  ext.bodyCorrection = {0.25f, -0.5f, 1.0f};
  Frames(1);
  // The raw position (0, 5, -10) plus the correction (0.25, -0.5, 1) gives (0.25, 4.5, -9).
  EXPECT_EQ(CameraPosition(), glm::vec3(0.25f, 4.5f, -9.0f));
  EXPECT_EQ(brain.State().rawPosition, glm::vec3(0, 5, -10));
  // Corrections do not feed the damping: the raw position stays put over frames.
  Frames(30);
  // Damping is on so that a correction leaking into the next frame's starting point would show up
  // here as drift. The extension adds its correction on every frame, yet the sum stays at one
  // correction.
  EXPECT_EQ(brain.State().rawPosition, glm::vec3(0, 5, -10));
  EXPECT_EQ(CameraPosition(), glm::vec3(0.25f, 4.5f, -9.0f));
  ext.bodyCorrection = glm::vec3(0.0f);
  Frames(1);
  EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, -10));
}

TEST_F(VirtualCameraPipeline, ExtensionOnAnotherObjectJoinsExplicitly) {
  auto& vcam = AddCamera("vcam", 10, &target);
  auto& ext = world.CreateObject("elsewhere").AddComponent<RecordingExtension>();
  Frames(1);
  // An extension on another object is not picked up by itself; it has to be added.
  EXPECT_TRUE(ext.calls.empty());
  vcam.AddExtension(ext);
  vcam.AddExtension(ext);  // once is enough
  Frames(1);
  // A double registration would give 8 calls here instead of 4.
  EXPECT_EQ(ext.calls.size(), 4u);
  vcam.RemoveExtension(ext);
  Frames(1);
  EXPECT_EQ(ext.calls.size(), 4u);
  int callsAfter = 0;
  // The count lives in the test because the extension is about to be destroyed and its own record
  // can no longer be read.
  ext.callCount = &callsAfter;
  vcam.AddExtension(ext);
  // The extension is destroyed while still registered, so the camera must drop it without a call
  // to RemoveExtension.
  world.Destroy(ext);
  Frames(2);
  EXPECT_EQ(callsAfter, 0);
}

}  // namespace
