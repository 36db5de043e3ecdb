/*
 * Checks when the physics steps and what must survive between steps: step counts under a time
 * scale, repeatable results, installing the physics before or after components, and removing
 * bodies. Frames advance scaled time, and the physics takes fixed steps of 0.02 s out of it, so
 * the time scale changes how many steps run and not how long each one is. A world takes ownership
 * of the PhysicsWorld given to Install. Installing another destroys the first, while the
 * components that used it live on.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using PhysicsSteppingTest = PhysicsTest;

TEST_F(PhysicsSteppingTest, PhysicsStepsFollowTheTimeScale) {
  Rigidbody& box = MakeBox("Box", {0.0f, 10.0f, 0.0f});
  struct Case {
    float timeScale;
    std::int64_t steps;  ///< in 60 frames of 1/60 s
  };
  // Sixty frames cover 1 s, which holds 1 / 0.02 = 50 steps at scale 1, 100 at scale 2 and 25 at
  // one half. There is no ground, so the same box goes on falling from case to case.
  for (const Case& c : {Case{1.0f, 50}, Case{2.0f, 100}, Case{0.5f, 25}, Case{0.0f, 0}}) {
    world.SetTimeScale(c.timeScale);
    // The counter runs on through all the cases, so each one compares against its own starting
    // value.
    const std::int64_t before = physics.StepCount();
    const float height = PositionOf(box).y;
    world.RunFrames(60);
    EXPECT_EQ(physics.StepCount() - before, c.steps) << "time scale " << c.timeScale;
    if (c.steps == 0)
      EXPECT_FLOAT_EQ(PositionOf(box).y, height) << "a stopped clock stops the physics";
    else
      EXPECT_LT(PositionOf(box).y, height);
  }
}

TEST_F(PhysicsSteppingTest, TwiceTheTimeScaleFallsAsFarInHalfTheFrames) {
  World other;
  auto& otherPhysics = other.Install(std::make_unique<PhysicsWorld>(other));
  Rigidbody& slow = MakeBox("Box", {0.0f, 10.0f, 0.0f});
  Object& o = other.CreateObject("Box");
  o.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  o.AddComponent<BoxCollider>().SetSize(glm::vec3(0.2f));
  o.AddComponent<Rigidbody>();
  other.SetTimeScale(2.0f);
  // Both worlds cover 1 s of scaled time: 60 frames at scale 1 and 30 frames at scale 2, each
  // giving 50 steps.
  world.RunFrames(60);
  other.RunFrames(30);
  EXPECT_EQ(physics.StepCount(), otherPhysics.StepCount());
  // Equal heights need equal steps: doubling the step length in place of the step count would give
  // a slightly different fall.
  EXPECT_FLOAT_EQ(PositionOf(slow).y, PositionOf(o).y);
}

/// A heap of boxes and balls dropped on a ground; returns where everything ended up.
std::vector<glm::vec3> DropAHeap() {
  World world;
  world.Install(std::make_unique<PhysicsWorld>(world));
  Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
  std::vector<Object*> items;
  for (int i = 0; i < 40; ++i) {
    Object& o = world.CreateObject("Item");
    // Offsets and turns come from the index alone, with no random numbers, so each call starts
    // from the same scene. The heights run from 0.5 to 10.25, and the last item still has time to
    // land within 3 s.
    o.GetTransform().SetPosition({0.05f * (i % 5), 0.5f + 0.25f * i, 0.03f * (i % 3)});
    o.GetTransform().SetEulerAngles({7.0f * i, 11.0f * i, 0.0f});
    if (i % 2)
      o.AddComponent<SphereCollider>().SetRadius(0.1f);
    else
      o.AddComponent<BoxCollider>().SetSize(glm::vec3(0.2f));
    o.AddComponent<Rigidbody>();
    items.push_back(&o);
  }
  world.RunFor(3.0);
  std::vector<glm::vec3> out;
  // Collected in creation order, so the same index means the same item in both runs.
  for (Object* o : items) out.push_back(o->GetTransform().Position());
  return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSamePositions) {
  const std::vector<glm::vec3> first = DropAHeap();
  const std::vector<glm::vec3> second = DropAHeap();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Exact equality is intended: a tolerance would hide results that depend on memory addresses
    // or on something left over from the first run.
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
}

TEST(PhysicsInstall, TakesInCollidersAndBodiesEnabledBeforeIt) {
  World world;
  Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
  Object& box = world.CreateObject("Box");
  box.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  box.AddComponent<BoxCollider>().SetSize(glm::vec3(0.2f));
  box.AddComponent<Rigidbody>();
  // One warning for each component that finds no physics: the ground's collider, the box's
  // collider and the box's body.
  EXPECT_EQ(world.GetLog().Count(LogLevel::Warning, "no PhysicsWorld"), 3);

  auto& physics = world.Install(std::make_unique<PhysicsWorld>(world));
  world.RunFor(2.0);
  // The collider and rigid body on one object make a single body, and the ground's lone collider
  // makes the other.
  EXPECT_EQ(physics.BodyCount(), 2u);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.1f, 0.01f);
}

TEST(PhysicsInstall, ComponentsOutliveTheirPhysicsWorldSafely) {
  World world;
  auto physics = std::make_unique<PhysicsWorld>(world);
  Object& box = world.CreateObject("Box");
  world.Install(std::move(physics));
  auto& collider = box.AddComponent<BoxCollider>();
  auto& body = box.AddComponent<Rigidbody>();
  world.RunFor(0.1);
  // Makes sure that there is a live body to lose, without which the checks after the second
  // install would prove nothing.
  ASSERT_TRUE(body.InPhysics());
  // A second install replaces (and destroys) the first service.
  world.Install(std::make_unique<PhysicsWorld>(world));
  // No step has run with the new physics yet, so neither component may still claim a place in the
  // old one.
  EXPECT_FALSE(body.InPhysics());
  EXPECT_FALSE(collider.InPhysics());
  // The impulse and the removal must both work on components whose first physics is gone, without
  // reaching into it.
  body.AddImpulse({0.0f, 1.0f, 0.0f});
  world.Destroy(box);
  world.RunFor(0.1);
}

TEST_F(PhysicsSteppingTest, ATornDownWorldWithManyRestingBodiesEndsCleanly) {
  MakeGround(60.0f);
  // A grid of 20 by 20 with a spacing of 2, so the boxes touch the ground but never each other.
  // That is why 400 boxes give exactly 400 contacts.
  for (int i = 0; i < 400; ++i) MakeBox("Food", {-20.0f + 2.0f * (i % 20), 0.1f, -20.0f + 2.0f * (i / 20)});
  world.RunFor(3.0);
  EXPECT_EQ(physics.AwakeBodyCount(), 0u);
  EXPECT_EQ(physics.ContactCount(), 400u);
  // Half of them leave at once (a bulk removal), the rest go with the world.
  int n = 0;
  // The name is tested first, so n counts only the food and every second box goes. That leaves 200
  // boxes, and 201 bodies with the ground.
  for (const auto& o : world.Objects())
    if (o->Name() == "Food" && n++ % 2 == 0) world.Destroy(*o);
  world.RunFor(0.1);
  EXPECT_EQ(physics.BodyCount(), 201u);
  EXPECT_EQ(physics.ContactCount(), 200u);
}

// A body fast enough for continuous collision leaves Bullet contacts predicted for the next
// step; destroying it before that step must not leave them pointing at the freed body (the
// sanitizer build reports the read).
TEST_F(PhysicsSteppingTest, AFastBodyDestroyedRightAfterAStepLeavesNoPredictedContactBehind) {
  MakeGround();
  Rigidbody& box = MakeBox("Fast", {0.0f, 0.6f, 0.0f});
  // At 30 m/s the box covers 0.6 in one step, three times its own edge, and its lower face starts
  // only 0.5 above the ground.
  box.SetVelocity({0.0f, -30.0f, 0.0f});
  const std::int64_t before = physics.StepCount();
  // Two frames of 1/60 s make 0.033 s, enough for one step of 0.02 s but not for two.
  world.RunFrames(2);
  ASSERT_EQ(physics.StepCount() - before, 1) << "one step with the box falling fast onto the ground";
  world.Destroy(box.GetObject());
  // Another 0.1 s of steps, in which a contact left over from the destroyed box would be used.
  world.RunFrames(6);
  EXPECT_EQ(physics.BodyCount(), 1u) << "only the ground is left";
  // A second fast body goes down the same path, to show that the world still works after the
  // removal.
  MakeBox("Next", {0.0f, 1.0f, 0.0f}).SetVelocity({0.0f, -30.0f, 0.0f});
  world.RunFor(0.5);
  EXPECT_EQ(physics.BodyCount(), 2u);
}

TEST_F(PhysicsSteppingTest, GravityCanBeChangedAlsoForSleepingBodies) {
  MakeGround();
  Rigidbody& box = MakeBox("Box", {0.0f, 0.1f, 0.0f});
  world.RunFor(3.0);
  ASSERT_TRUE(box.IsSleeping());
  EXPECT_FLOAT_EQ(physics.Gravity().y, -9.81f);
  physics.SetGravity({0.0f, 9.81f, 0.0f});
  // The test wakes the box itself, so it does not ask that a change of gravity alone do so.
  box.WakeUp();
  world.RunFor(0.5);
  // Half a second at 9.81 upwards lifts the box by about 1.2, well over the bound.
  EXPECT_GT(PositionOf(box).y, 0.5f);
}

}  // namespace
}  // namespace engine::physics_test
