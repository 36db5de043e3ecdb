/*
 * Exercises the layer matrix and the spatial queries of the physics world: which layers collide or
 * trigger, what a ray or a sphere finds, and how far an explosion reaches. The tests build a small
 * scene with the fixture's helpers, run the world where motion matters, and then read positions,
 * hits or recorded contacts. The raycast tests share one scene and never step the world
 * themselves, so a query has to see colliders made or switched off just before it. Layer masks and
 * the trigger option filter what the geometry alone would find.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using PhysicsLayersTest = PhysicsTest;
using PhysicsQueriesTest = PhysicsTest;

TEST_F(PhysicsLayersTest, TheMatrixDecidesWhichLayersCollideAndTrigger) {
  constexpr int kFood = 3, kGhost = 4, kOther = 5;
  physics.SetLayerCollision(kGhost, 0, false);
  EXPECT_FALSE(physics.GetLayerCollision(0, kGhost)) << "the matrix is symmetric";
  EXPECT_TRUE(physics.GetLayerCollision(kFood, 0));
  physics.SetLayerCollision(kOther, kFood, false);

  MakeGround();  // layer 0
  // The zone spans y 0.75 to 1.25 and is 10 wide, so both boxes dropped from y = 2 pass through
  // it. Only the matrix can keep the food out of the log.
  BoxCollider& zone = MakeTrigger("Zone", {0.0f, 1.0f, 0.0f}, {10.0f, 0.5f, 10.0f});
  zone.GetObject().SetLayer(kOther);
  auto& zoneLog = zone.GetObject().AddComponent<ContactRecorder>();
  Rigidbody& food = MakeBox("Food", {0.0f, 2.0f, 0.0f});
  food.GetObject().SetLayer(kFood);
  Rigidbody& ghost = MakeBox("Ghost", {2.0f, 2.0f, 0.0f});
  ghost.GetObject().SetLayer(kGhost);
  world.RunFor(1.5);

  // The ground's top is at y = 0, so a resting box has its centre at half its edge.
  EXPECT_NEAR(PositionOf(food).y, 0.1f, 0.01f);
  EXPECT_LT(PositionOf(ghost).y, -1.0f) << "falls through the ground";
  ASSERT_EQ(zoneLog.Enters(), 1) << "the ghost only: the zone ignores food";
  EXPECT_EQ(zoneLog.calls[0].other, ghost.GetObject().GetComponent<BoxCollider>());
}

TEST_F(PhysicsLayersTest, ChangingTheMatrixAtRunTimeAppliesToRestingBodies) {
  MakeGround();
  Rigidbody& box = MakeBox("Box", {0.0f, 0.1f, 0.0f});
  box.GetObject().SetLayer(2);
  world.RunFor(3.0);
  // Without this the test could pass on a box that was still awake and needed no waking.
  ASSERT_TRUE(box.IsSleeping());
  // Nothing touches the box after this call, so the change of the matrix itself has to wake it.
  physics.SetLayerCollision(2, 0, false);
  world.RunFor(0.5);
  EXPECT_LT(PositionOf(box).y, -0.3f) << "woken, it falls through";
}

// Stacks three targets under a ray that starts at y = 5 on the vertical axis: the trigger's top is
// at 3.5, the box's at 1 and the ground's at 0.
class PhysicsRaycastTest : public PhysicsTest {
 protected:
  PhysicsRaycastTest() {
    ground = &MakeGround();
    box = &MakeBox("Box", {0.0f, 0.5f, 0.0f}, 1.0f);
    box->GetObject().SetLayer(2);
    // Kinematic, so gravity cannot move it and the expected distances stay exact.
    box->SetKinematic(true);
    trigger = &MakeTrigger("Zone", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
  }
  BoxCollider* ground;
  Rigidbody* box;
  BoxCollider* trigger;
};

TEST_F(PhysicsRaycastTest, HitsTheNearestColliderOnALayerInTheMask) {
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // object name, or nullptr for no hit
    float distance;
  };
  // Each distance is 5 minus the top of the first collider that passes both filters: 5 - 3.5 = 1.5
  // for the zone, 5 - 1 = 4 for the box, 5 - 0 = 5 for the ground. No object is on layer 7.
  const Case cases[] = {
      {kAllLayers, QueryTriggers::Ignore, "Box", 4.0f},
      {kAllLayers, QueryTriggers::Collide, "Zone", 1.5f},
      {LayerBit(0), QueryTriggers::Ignore, "Ground", 5.0f},
      {LayerBit(7), QueryTriggers::Ignore, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose: a distance counted in multiples of that vector would
    // come out as half the expected value.
    const bool found = physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 100.0f, hit, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr) << c.mask;
    if (!found) continue;
    EXPECT_EQ(hit.collider->GetObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 5.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  }
  RaycastHit hit;
  // Mask and trigger option are left to their defaults, which must look past the zone and find the
  // box.
  ASSERT_TRUE(physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
  EXPECT_EQ(hit.rigidbody, box);
}

TEST_F(PhysicsRaycastTest, RefusesRaysThatCannotHit) {
  RaycastHit hit;
  // The box is 4 away, so a ray of 3 ends short of it. The zone at 1.5 is in reach but is ignored
  // by default.
  EXPECT_FALSE(physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 3.0f, hit)) << "too short";
  EXPECT_FALSE(physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 100.0f, hit)) << "away";
  EXPECT_FALSE(physics.Raycast({0.0f, 5.0f, 0.0f}, glm::vec3(0.0f), 100.0f, hit)) << "no direction";
  EXPECT_FALSE(physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, -1.0f, hit)) << "negative length";
  box->GetObject().SetActive(false);
  // No step has run since the box was switched off, so the change must hold for queries at once,
  // letting the ray through to the ground.
  ASSERT_TRUE(physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
  EXPECT_EQ(hit.collider, ground) << "an inactive object is not hit";
}

TEST_F(PhysicsQueriesTest, OverlapSphereFindsOverlappingCollidersOnTheMask) {
  MakeGround();
  MakeBox("A", {0.0f, 0.1f, 0.0f});
  Rigidbody& b = MakeBox("B", {0.5f, 0.1f, 0.0f});
  b.GetObject().SetLayer(1);
  MakeBox("Far", {3.0f, 0.1f, 0.0f});
  MakeTrigger("Zone", {0.0f, 0.1f, 0.5f}, glm::vec3(0.2f));

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->GetObject().Name());
    // Sorted so that the expectations do not depend on the order in which the query returns its
    // finds.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The nearest points lie at about 0.32 for A, 0.36 for B, 0.5 for the ground and 0.51 for the
  // zone, all within 0.6. Far is about 2.7 away, and a radius of 0.1 reaches nothing.
  const glm::vec3 center{0.2f, 0.5f, 0.0f};
  EXPECT_EQ(names(physics.OverlapSphere(center, 0.6f)), (std::vector<std::string>{"A", "B", "Ground"}));
  EXPECT_EQ(names(physics.OverlapSphere(center, 0.6f, LayerBit(1))), (std::vector<std::string>{"B"}));
  EXPECT_EQ(names(physics.OverlapSphere(center, 0.6f, kAllLayers, QueryTriggers::Collide)),
            (std::vector<std::string>{"A", "B", "Ground", "Zone"}));
  EXPECT_TRUE(physics.OverlapSphere(center, 0.1f).empty());
  EXPECT_TRUE(physics.OverlapSphere(center, 0.0f).empty());
}

TEST_F(PhysicsQueriesTest, ExplosionPushesNearbyBodiesAndLeavesFarOnesAsleep) {
  MakeGround();
  Rigidbody& near = MakeBox("Near", {1.0f, 0.1f, 0.0f});
  Rigidbody& far = MakeBox("Far", {8.0f, 0.1f, 0.0f});
  Rigidbody& pinned = MakeBox("Pinned", {-1.0f, 0.1f, 0.0f});
  pinned.SetKinematic(true);
  world.RunFor(3.0);
  ASSERT_TRUE(near.IsSleeping());
  ASSERT_TRUE(far.IsSleeping());

  // The radius of 4 covers the boxes at x = 1 and x = -1 but not the one at x = 8, which must not
  // even be woken.
  physics.AddExplosionForce(5.0f, {0.0f, 0.0f, 0.0f}, 4.0f, 1.0f, kAllLayers, ForceMode::Impulse);
  EXPECT_FALSE(near.IsSleeping());
  // Read before any step: the impulse shows in the velocity immediately.
  EXPECT_GT(near.Velocity().x, 1.0f);
  EXPECT_GT(near.Velocity().y, 0.0f) << "lifted by the upwards modifier";
  EXPECT_TRUE(far.IsSleeping());
  world.RunFor(0.5);
  EXPECT_GT(PositionOf(near).x, 1.5f);
  EXPECT_FLOAT_EQ(PositionOf(far).x, 8.0f);
  // The pinned box is as close to the centre as the near one, but being kinematic it takes no
  // push.
  EXPECT_FLOAT_EQ(PositionOf(pinned).x, -1.0f);
}

}  // namespace
}  // namespace engine::physics_test
