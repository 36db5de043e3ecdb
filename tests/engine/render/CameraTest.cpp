// The camera's axes on screen, projection round trips, and which camera is live.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace enginetest {
namespace {

// The centre is (640, 360), which the first test expects for a point straight ahead. Projections
// and the rays made from their results take this same size, or a round trip would not close.
const glm::vec2 kScreen(1280.0f, 720.0f);

// The object is placed before it is turned, since the direction to `lookAt` depends on where it
// stands. The world owns the camera, so the reference is good only while the world and its object
// last.
engine::Camera& MakeCamera(engine::World& w, const glm::vec3& at, const glm::vec3& lookAt, int priority = 0) {
  engine::Object& o = w.CreateObject("Camera");
  o.GetTransform().SetPosition(at);
  o.GetTransform().LookAt(lookAt);
  auto& cam = o.AddComponent<engine::Camera>();
  cam.priority = priority;
  return cam;
}

TEST(Camera, RightIsRightAndUpIsUpOnTheScreen) {
  engine::World w;
  auto& cam = MakeCamera(w, {0, 0, -10}, {0, 0, 0});
  const glm::vec3 center = cam.WorldToScreenPoint({0, 0, 0}, kScreen);
  EXPECT_NEAR(center.x, 640.0f, 1e-3f);
  EXPECT_NEAR(center.y, 360.0f, 1e-3f);
  // Depth counts along the view: from z = -10 to the origin is 10, and a point behind the camera
  // comes out negative.
  EXPECT_NEAR(center.z, 10.0f, 1e-4f);
  EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}, kScreen).x, 640.0f);
  // Screen y grows downwards, so a higher point has a smaller y.
  EXPECT_LT(cam.WorldToScreenPoint({0, 1, 0}, kScreen).y, 360.0f);
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -20}, kScreen).z, 0.0f);
}

TEST(Camera, FieldOfViewIsVertical) {
  engine::World w;
  auto& cam = MakeCamera(w, {0, 0, 0}, {0, 0, 1});
  cam.fieldOfView = 90.0f;
  // At 90 degrees, a point as high as it is far lies on the top edge.
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 5, 5}, kScreen).y, 0.0f, 1e-2f);
}

TEST(Camera, ScreenPointsGoBackToTheRayTheyCameFrom) {
  engine::World w;
  auto& cam = MakeCamera(w, {3, 8, -6}, {0, 0, 2});
  const engine::Ray centre = cam.ScreenPointToRay(kScreen * 0.5f, kScreen);
  EXPECT_NEAR(glm::dot(centre.direction, cam.GetTransform().Forward()), 1.0f, 1e-4f);
  for (const glm::vec3 p : {glm::vec3(1, 0, 1), glm::vec3(-2, 1, 4), glm::vec3(0, 0, 0)}) {
    const glm::vec3 s = cam.WorldToScreenPoint(p, kScreen);
    const engine::Ray r = cam.ScreenPointToRay(glm::vec2(s), kScreen);
    const glm::vec3 toP = p - r.origin;
    // Taking away the part of `toP` that runs along the ray leaves the distance from the point to
    // the ray's line. This holds only for a direction of unit length.
    const float off = glm::length(toP - glm::dot(toP, r.direction) * r.direction);
    EXPECT_LT(off, 1e-3f) << p.x << "," << p.y << "," << p.z;
  }
}

TEST(Camera, TheLiveOneIsTheActiveEnabledOneOfHighestPriority) {
  engine::World w;
  EXPECT_EQ(engine::Camera::Live(w), nullptr);
  auto& low = MakeCamera(w, {0, 0, 0}, {0, 0, 1}, 0);
  auto& tieFirst = MakeCamera(w, {0, 0, 0}, {0, 0, 1}, 5);
  auto& tieSecond = MakeCamera(w, {0, 0, 0}, {0, 0, 1}, 5);
  auto& highOff = MakeCamera(w, {0, 0, 0}, {0, 0, 1}, 10);
  auto& highInactive = MakeCamera(w, {0, 0, 0}, {0, 0, 1}, 20);
  highOff.SetEnabled(false);
  highInactive.GetObject().SetActive(false);
  // Priorities 20 and 10 are inactive and disabled, which leaves two at 5, and the one created
  // first wins the tie.
  EXPECT_EQ(engine::Camera::Live(w), &tieFirst);
  (void)tieSecond;
  tieFirst.GetObject().SetActive(false);
  EXPECT_EQ(engine::Camera::Live(w), &tieSecond);
  highOff.SetEnabled(true);
  EXPECT_EQ(engine::Camera::Live(w), &highOff);
  // No Step runs before the next check, so a camera must stop being live as soon as its
  // destruction is asked for.
  w.Destroy(highOff.GetObject());
  EXPECT_EQ(engine::Camera::Live(w), &tieSecond);
  (void)low;
}

}  // namespace
}  // namespace enginetest
