/*
 * Follows single rigid bodies through falling, resting, sleeping, being pushed, teleported or held
 * kinematic, and checks that body and transform agree. A body can be given impulses or put to
 * sleep before it exists in Bullet; such requests are kept until a step or physics.Sync builds it,
 * and some tests cover both sides of that point. The usual pattern is to change a body, run the
 * world for a set time and read back position, velocity and sleep state. Wider tolerances allow
 * for the solver settling or for one step more or less.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using PhysicsRigidbodyTest = PhysicsTest;

TEST_F(PhysicsRigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
  MakeGround();
  Rigidbody& box = MakeBox("Box", {0.0f, 2.0f, 0.0f});
  world.RunFor(0.2);
  const float fallen = 2.0f - PositionOf(box).y;
  // Free fall for about 0.2 s: half g t squared, within a step of slack.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);
  // Ten steps of 0.02 s give about -1.96; the bound leaves room for a step or two not yet taken.
  EXPECT_LT(box.Velocity().y, -1.5f);

  world.RunFor(4.0);
  EXPECT_NEAR(PositionOf(box).y, 0.1f, 0.01f);
  EXPECT_NEAR(glm::length(box.Velocity()), 0.0f, 1e-3f);
  EXPECT_TRUE(box.IsSleeping()) << "a resting body falls asleep";
  // The ground is part of the physics too, so zero also means that a static collider does not
  // count as awake.
  EXPECT_EQ(physics.AwakeBodyCount(), 0u);
}

// A long round item lying on the ground (a carrot, a leek, a banana) stays where it was put.
TEST_F(PhysicsRigidbodyTest, CapsulesAndCylindersLyingOnTheGroundComeToRestAndSleep) {
  MakeGround();
  physics.SetGravity({0.0f, -18.0f, 0.0f});
  std::vector<Rigidbody*> bodies;
  // Items 0 and 1 are capsules, 2 and 3 cylinders, placed at x = -3, -1, 1 and 3 so that they
  // cannot touch each other. The odd ones are turned 37 degrees about the vertical, so that
  // resting does not depend on lying along a world axis.
  for (int k = 0; k < 4; ++k) {
    Object& o = world.CreateObject(k < 2 ? "Capsule" : "Cylinder");
    o.GetTransform().SetPosition({2.0f * static_cast<float>(k) - 3.0f, 0.09f, 0.0f});
    o.GetTransform().SetLocalEulerAngles({0.0f, k % 2 == 0 ? 0.0f : 37.0f, 0.0f});
    auto& body = o.AddComponent<Rigidbody>();
    body.SetMass(0.3f);
    if (k < 2) {
      auto& capsule = o.AddComponent<CapsuleCollider>();
      // With its long axis along X the item lies flat, so its centre rests at the height of its
      // radius, 0.09.
      capsule.SetDirection(Axis::X);
      capsule.SetRadius(0.09f);
      capsule.SetHeight(0.9f);
    } else {
      auto& cylinder = o.AddComponent<CylinderCollider>();
      cylinder.SetDirection(Axis::X);
      cylinder.SetRadius(0.09f);
      cylinder.SetHeight(0.9f);
    }
    bodies.push_back(&body);
  }
  world.RunFor(4.0);
  for (Rigidbody* body : bodies) {
    SCOPED_TRACE(body->GetObject().Name());
    EXPECT_NEAR(PositionOf(*body).y, 0.09f, 0.01f);
    // Slow rolling or rocking would leave the height right but show here, and would keep the body
    // from sleeping.
    EXPECT_LT(glm::length(body->AngularVelocity()), 0.05f);
    EXPECT_TRUE(body->IsSleeping());
  }
}

TEST_F(PhysicsRigidbodyTest, WithoutGravityABodyKeepsItsHeightAndVelocity) {
  Rigidbody& box = MakeBox("Floater", {0.0f, 3.0f, 0.0f});
  box.SetUseGravity(false);
  box.SetVelocity({1.0f, 0.0f, 0.0f});
  world.RunFor(1.0);
  EXPECT_NEAR(PositionOf(box).y, 3.0f, 1e-4f);
  // 1 m/s for 1 s; the slack of 0.03 covers one step of 0.02 s more or less.
  EXPECT_NEAR(PositionOf(box).x, 1.0f, 0.03f);
  // Even slight damping of the linear velocity would show at this tolerance.
  EXPECT_NEAR(box.Velocity().x, 1.0f, 1e-4f);
}

// The transform shows the body's turns, and only those: gliding it keeps its rotation; spun,
// its transform turns with it; turned by game code, it keeps the new rotation.
TEST_F(PhysicsRigidbodyTest, TheTransformTurnsWhenTheBodyTurnsAndKeepsARotationGameCodeGives) {
  Rigidbody& box = MakeBox("Floater", {0.0f, 3.0f, 0.0f});
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::quat start = glm::angleAxis(glm::radians(30.0f), up);
  box.GetTransform().SetRotation(start);
  box.SetUseGravity(false);
  box.SetVelocity({1.0f, 0.0f, 0.0f});
  world.RunFor(0.5);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared: it is 1 when the two rotations are equal.
  EXPECT_GT(std::abs(glm::dot(box.GetTransform().Rotation(), start)), 1.0f - 1e-6f) << "gliding, it did not turn";
  EXPECT_GT(PositionOf(box).x, 0.4f);

  box.SetAngularVelocity({0.0f, 2.0f, 0.0f});
  const std::int64_t before = physics.StepCount();
  world.RunFor(0.2);
  // Speed times step length times steps taken: ten steps give 2 × 0.02 × 10 = 0.4 rad. Counting
  // the real steps keeps the tight comparison below valid if the run takes one step more or fewer.
  const float turned = 2.0f * 0.02f * static_cast<float>(physics.StepCount() - before);
  const glm::quat spun = glm::angleAxis(glm::radians(30.0f) + turned, up);
  EXPECT_GT(std::abs(glm::dot(box.GetTransform().Rotation(), spun)), 0.9999f) << "spun about the vertical";

  // The spin has to stop first, or the body would turn away from the given rotation during the
  // next run.
  box.SetAngularVelocity(glm::vec3(0.0f));
  const glm::quat given = glm::angleAxis(glm::radians(-45.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  box.GetTransform().SetRotation(given);
  world.RunFor(0.2);
  EXPECT_GT(std::abs(glm::dot(box.GetTransform().Rotation(), given)), 0.99999f) << "the rotation game code gave";
}

TEST_F(PhysicsRigidbodyTest, ImpulseChangesVelocityByImpulseOverMassBeforeAndAfterTheBodyIsBuilt) {
  Rigidbody& early = MakeBox("Early", {0.0f, 5.0f, 0.0f}, 0.2f, 2.0f);
  early.AddImpulse({0.0f, 10.0f, 0.0f});  // not yet in Bullet: kept for the build
  // Impulse over mass is 10 / 2 = 5, reported already before the body is built.
  EXPECT_FLOAT_EQ(early.Velocity().y, 5.0f);

  Rigidbody& late = MakeBox("Late", {2.0f, 5.0f, 0.0f}, 0.2f, 2.0f);
  // Builds the body without advancing time, so the next impulse goes to a body that is already in
  // Bullet.
  physics.Sync();
  late.AddImpulse({0.0f, 10.0f, 0.0f});
  EXPECT_FLOAT_EQ(late.Velocity().y, 5.0f);

  world.RunFor(0.1);
  // An early impulse that was lost at the build, or applied a second time, would make the two
  // velocities differ.
  EXPECT_NEAR(early.Velocity().y, late.Velocity().y, 1e-5f);
  EXPECT_GT(PositionOf(early).y, 5.0f);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyHoldsItsPlaceUntilReleasedThenTakesAnUpwardKick) {
  // The unstable food pattern: kinematic at creation, released with an impulse of 100 × height.
  MakeGround();
  Rigidbody& item = MakeBox("Unstable", {0.0f, 2.0f, 0.0f});
  item.SetKinematic(true);
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(PositionOf(item).y, 2.0f);
  item.AddImpulse({0.0f, 5.0f, 0.0f});  // ignored while kinematic
  // A second without motion does not put a kinematic body to sleep.
  EXPECT_FALSE(item.IsSleeping());

  // Must come before the impulse, because a kinematic body ignores impulses.
  item.SetKinematic(false);
  item.AddImpulse({0.0f, 100.0f * PositionOf(item).y, 0.0f});
  // 100 × 2.0 = 200 for a body of mass 1. Had the impulse of 5 been kept while the body was
  // kinematic, this would read 205.
  EXPECT_FLOAT_EQ(item.Velocity().y, 200.0f);
  world.RunFor(0.05);
  EXPECT_GT(PositionOf(item).y, 2.0f);
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyMovedByItsTransformPushesADynamicBody) {
  MakeGround();
  Rigidbody& pusher = MakeBox("Pusher", {-1.0f, 0.25f, 0.0f}, 0.5f);
  pusher.SetKinematic(true);
  Rigidbody& box = MakeBox("Box", {0.0f, 0.1f, 0.0f});
  world.RunFor(2.5);  // the box settles and sleeps
  ASSERT_TRUE(box.IsSleeping());
  // Sixty moves of 0.02 take the pusher's front face from x = -0.75 to 0.45. It meets the box's
  // near face at -0.1 after about 33 frames, so the rest of the moves do the pushing.
  for (int i = 0; i < 60; ++i) {
    pusher.GetTransform().Translate({0.02f, 0.0f, 0.0f});
    world.Step(1.0f / 60.0f);
  }
  EXPECT_FLOAT_EQ(PositionOf(pusher).y, 0.25f);
  EXPECT_GT(PositionOf(box).x, 0.1f) << "the kinematic body wakes and pushes the sleeping box";
}

TEST_F(PhysicsRigidbodyTest, SleepAndWakeUp) {
  Rigidbody& box = MakeBox("Box", {0.0f, 3.0f, 0.0f});
  box.Sleep();  // before it is built: it starts asleep
  world.RunFor(0.5);
  EXPECT_TRUE(box.IsSleeping());
  EXPECT_FLOAT_EQ(PositionOf(box).y, 3.0f);

  box.WakeUp();
  EXPECT_FALSE(box.IsSleeping());
  world.RunFor(0.5);
  // Half a second of free fall covers about 1.2, from 3.0 down to about 1.8.
  EXPECT_LT(PositionOf(box).y, 2.0f);

  // Put to sleep in mid-air: its velocity is cleared and it hangs there, with no ground below to
  // hold it.
  box.Sleep();
  const float y = PositionOf(box).y;
  EXPECT_TRUE(box.IsSleeping());
  EXPECT_FLOAT_EQ(glm::length(box.Velocity()), 0.0f);
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(PositionOf(box).y, y);

  box.AddForce({0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(box.IsSleeping()) << "a force wakes the body";
}

TEST_F(PhysicsRigidbodyTest, TeleportMovesTheBodyWhetherAwakeOrAsleep) {
  MakeGround();
  Rigidbody& box = MakeBox("Box", {0.0f, 0.1f, 0.0f});
  world.RunFor(3.0);
  ASSERT_TRUE(box.IsSleeping());
  box.SetPosition({3.0f, 0.1f, 0.0f});
  // Checked before any step, so setting the position has to wake the body by itself.
  EXPECT_FALSE(box.IsSleeping());
  world.RunFor(0.5);
  // Settling on the ground again may shift it by a millimetre or two.
  EXPECT_NEAR(PositionOf(box).x, 3.0f, 5e-3f);

  // An awake body also notices its transform being moved by game code.
  box.SetVelocity({0.0f, 0.0f, 0.0f});
  // This move goes through the transform alone, so the physics has to find it out when it next
  // runs. The drop from y = 1 takes under half a second, which leaves time to settle.
  box.GetTransform().SetPosition({-3.0f, 1.0f, 0.0f});
  world.RunFor(2.0);
  EXPECT_NEAR(PositionOf(box).x, -3.0f, 5e-3f);
  EXPECT_NEAR(PositionOf(box).y, 0.1f, 0.01f);
}

TEST_F(PhysicsRigidbodyTest, MassNotAboveZeroIsRefusedWithAWarning) {
  Rigidbody& box = MakeBox("Box", {0.0f, 1.0f, 0.0f}, 0.2f, 3.0f);
  // Bullet treats a body of mass zero as static, so a bad value must leave the previous mass in
  // place.
  for (float bad : {0.0f, -1.0f}) {
    box.SetMass(bad);
    EXPECT_FLOAT_EQ(box.Mass(), 3.0f);
  }
  EXPECT_EQ(world.GetLog().Count(LogLevel::Warning, "mass"), 2);
}

TEST_F(PhysicsRigidbodyTest, ExplosionForceFallsOffWithDistanceAndStopsAtTheRadius) {
  Rigidbody& near = MakeBox("Near", {1.0f, 5.0f, 0.0f});
  Rigidbody& mid = MakeBox("Mid", {0.0f, 5.0f, 3.0f});
  Rigidbody& far = MakeBox("Far", {6.0f, 5.0f, 0.0f});
  for (Rigidbody* rb : {&near, &mid, &far}) rb->SetUseGravity(false);
  // Builds the bodies without a step, so the velocities read below come from the explosion alone.
  physics.Sync();
  const glm::vec3 center{0.0f, 5.0f, 0.0f};
  for (Rigidbody* rb : {&near, &mid, &far}) rb->AddExplosionForce(10.0f, center, 5.0f, 0.0f, ForceMode::Impulse);
  // The push fades linearly with distance: 10 × (1 - 1/5) = 8 at distance 1 and 10 × (1 - 3/5) = 4
  // at distance 3. The far box, at 6, lies beyond the radius of 5 and gets nothing.
  EXPECT_NEAR(near.Velocity().x, 10.0f * (1.0f - 1.0f / 5.0f), 1e-4f);
  EXPECT_NEAR(mid.Velocity().z, 10.0f * (1.0f - 3.0f / 5.0f), 1e-4f);
  EXPECT_FLOAT_EQ(glm::length(far.Velocity()), 0.0f);

  // The upwards modifier lowers the apparent centre: the push gains an upward part.
  Rigidbody& lifted = MakeBox("Lifted", {2.0f, 5.0f, 0.0f});
  lifted.SetUseGravity(false);
  // No Sync or step has run since this box was made, so the case also covers an explosion on a
  // body that is not yet built.
  lifted.AddExplosionForce(10.0f, center, 5.0f, 2.0f, ForceMode::Impulse);
  EXPECT_GT(lifted.Velocity().y, 0.0f);
  EXPECT_GT(lifted.Velocity().x, 0.0f);
}

}  // namespace
}  // namespace engine::physics_test
