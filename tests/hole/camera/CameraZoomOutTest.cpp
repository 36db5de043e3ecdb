// The camera backs off in steps a second after each zoom request, gliding at its speed.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "hole/camera/CameraZoomOut.h"
#include "tests/hole/HoleFixture.h"

namespace hole_test {
namespace {

class CameraZoomOutTest : public HoleFixture {
 protected:
  // The systems come before the camera because the start zoom depends on the stored size level.
  // Level 0 gives tests a camera without a start zoom.
  void Build(int sizeLevel) {
    MakeSystems(sizeLevel);
    world.Build([&] {
      camObject = &world.CreateObject("GameplayCamera");
      vcam = &camObject->AddComponent<engine::VirtualCamera>();
      vcam->body.followOffset = {1.0f, 10.0f, -10.0f};
      zoom = &camObject->AddComponent<CameraZoomOut>();
      zoom->_zoomDistanceStep = 2.0f;
      zoom->_zoomHeightStep = 3.0f;
    });
  }
  const glm::vec3& Offset() const { return vcam->body.followOffset; }

  engine::Object* camObject = nullptr;
  engine::VirtualCamera* vcam = nullptr;
  CameraZoomOut* zoom = nullptr;
};

TEST_F(CameraZoomOutTest, SizeLevelFourZoomsOneStepAfterASecondAndGlidesThereAtFiveUnitsPerSecond) {
  Build(4);
  Simulate(0.9);
  EXPECT_EQ(Offset(), glm::vec3(1.0f, 10.0f, -10.0f)) << "nothing within the first second";
  EXPECT_FLOAT_EQ(zoom->_targetHeight, 10.0f);
  Simulate(0.2);
  // One step raises the height from 10 to 13 and moves the distance from -10 to -12. The target
  // jumps at once; the offset only follows it.
  EXPECT_FLOAT_EQ(zoom->_targetHeight, 13.0f);
  EXPECT_FLOAT_EQ(zoom->_targetDistance, -12.0f);

  const glm::vec3 before = Offset();
  world.Step(kDt);
  // Height and distance each move at the full speed, about 0.083 units in this frame.
  EXPECT_NEAR(Offset().y - before.y, 5.0f * kDt, 1e-5f);
  EXPECT_NEAR(before.z - Offset().z, 5.0f * kDt, 1e-5f);
  // The longer way, 3 units at 5 units per second, takes 0.6 s, so one second is enough to arrive.
  Simulate(1.0);
  EXPECT_EQ(Offset(), glm::vec3(1.0f, 13.0f, -12.0f)) << "lands exactly; x is never touched";
}

TEST_F(CameraZoomOutTest, SizeLevelTwoLeavesTheCameraWhereItIs) {
  Build(2);
  Simulate(2.0);
  EXPECT_EQ(Offset(), glm::vec3(1.0f, 10.0f, -10.0f));
  EXPECT_FLOAT_EQ(zoom->_targetHeight, 10.0f);
  EXPECT_FLOAT_EQ(zoom->_targetDistance, -10.0f);
}

TEST_F(CameraZoomOutTest, PendingZoomsEachAddTheirOwnStep) {
  Build(0);
  Simulate(0.1);
  zoom->ZoomOut(1);
  Simulate(0.3);
  // Asked for while the first zoom is still waiting, which must not cancel or replace it.
  zoom->ZoomOut(2);
  Simulate(3.0);
  // One step plus two steps make three: 10 + 3 * 3 = 19 and -10 - 3 * 2 = -16.
  EXPECT_EQ(Offset(), glm::vec3(1.0f, 19.0f, -16.0f));
}

TEST_F(CameraZoomOutTest, AZoomWhileTheCameraIsInactiveIsDroppedAndNotReplayed) {
  Build(0);
  Simulate(0.1);
  camObject->SetActive(false);
  zoom->ZoomOut(1);
  // Longer than the one-second delay, so a request that was merely held back would show after the
  // camera is switched on again.
  Simulate(1.5);
  camObject->SetActive(true);
  Simulate(2.0);
  EXPECT_EQ(Offset(), glm::vec3(1.0f, 10.0f, -10.0f));
}

TEST_F(CameraZoomOutTest, SwitchingTheCameraOffDuringTheDelayDropsThatStep) {
  Build(0);
  Simulate(0.1);
  zoom->ZoomOut(1);
  Simulate(0.5);
  // No frame runs between off and on, so the switch itself must drop the waiting step.
  camObject->SetActive(false);
  camObject->SetActive(true);
  Simulate(2.0);
  EXPECT_EQ(Offset(), glm::vec3(1.0f, 10.0f, -10.0f));
}

TEST_F(CameraZoomOutTest, WithoutAnUpgradeSystemTheStartZoomIsSkippedWithAnError) {
  // MakeSystems is left out on purpose, so there is no size level to read.
  world.Build([&] {
    camObject = &world.CreateObject("GameplayCamera");
    vcam = &camObject->AddComponent<engine::VirtualCamera>();
    zoom = &camObject->AddComponent<CameraZoomOut>();
    zoom->_zoomHeightStep = 3.0f;
  });
  Simulate(0.1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "no UpgradeSystem"), 1);
  zoom->ZoomOut(1);
  Simulate(2.0);
  // The offset was not set here: 13 is the default height of 10 plus one step of 3.
  EXPECT_FLOAT_EQ(Offset().y, 13.0f) << "later zooms still work";
}

}  // namespace
}  // namespace hole_test
