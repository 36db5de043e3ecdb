#include <gtest/gtest.h>

#include "engine/physics/HoleOpening.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

// The hole as the game builds it: an object with an opening and, below the ground, a
// collector trigger that moves and grows with it.
class PhysicsHoleOpeningTest : public PhysicsTest {
 protected:
  PhysicsHoleOpeningTest() {
    MakeGround();
    hole = &world.CreateObject("Hole");
    opening = &hole->AddComponent<HoleOpening>();
    opening->SetRadius(0.5f);
    Object& collector = world.CreateObject("Collector", &hole->GetTransform());
    collector.GetTransform().SetLocalPosition({0.0f, -1.5f, 0.0f});
    auto& box = collector.AddComponent<BoxCollider>();
    box.SetSize({1.0f, 1.0f, 1.0f});
    box.SetTrigger(true);
    swallowed = &collector.AddComponent<ContactRecorder>();
  }
  /// Runs until the collector reports something or the time is up; returns seconds taken.
  double RunUntilSwallowed(double limit) {
    const double start = world.GetTime().time;
    while (swallowed->Enters() == 0 && world.GetTime().time - start < limit) world.Step(1.0f / 60.0f);
    return world.GetTime().time - start;
  }
  Object* hole;
  HoleOpening* opening;
  ContactRecorder* swallowed;
};

TEST_F(PhysicsHoleOpeningTest, ASmallBoxOverTheOpeningFallsIntoTheCollector) {
  Rigidbody& food = MakeBox("Food", {0.1f, 0.1f, 0.0f});
  EXPECT_LT(RunUntilSwallowed(2.0), 1.0);
  ASSERT_EQ(swallowed->Enters(), 1);
  EXPECT_EQ(swallowed->calls[0].other->AttachedRigidbody(), &food);
}

TEST_F(PhysicsHoleOpeningTest, ABoxBiggerThanTheOpeningBridgesItAndRestsOnTheGround) {
  Rigidbody& big = MakeBox("Big", {0.0f, 0.75f, 0.0f}, 1.5f);
  world.RunFor(3.0);
  EXPECT_NEAR(PositionOf(big).y, 0.75f, 0.01f);
  EXPECT_EQ(swallowed->Enters(), 0);
}

TEST_F(PhysicsHoleOpeningTest, ASleepingBoxBesideTheOpeningFallsWhenTheOpeningMovesUnderIt) {
  Rigidbody& food = MakeBox("Food", {2.0f, 0.1f, 0.0f});
  world.RunFor(3.0);
  ASSERT_TRUE(food.IsSleeping());
  ASSERT_NEAR(PositionOf(food).y, 0.1f, 0.01f) << "beside the opening it rests";
  // The hole glides over at 2 m/s.
  for (int i = 0; i < 60 && swallowed->Enters() == 0; ++i) {
    hole->GetTransform().Translate({2.0f / 60.0f, 0.0f, 0.0f});
    world.Step(1.0f / 60.0f);
  }
  EXPECT_LT(RunUntilSwallowed(1.0), 1.0);
  EXPECT_EQ(swallowed->Enters(), 1);
}

TEST_F(PhysicsHoleOpeningTest, ABoxThatStartedToFallDoesNotPopBackUpWhenTheOpeningMovesAway) {
  swallowed->GetObject().SetActive(false);  // let it fall freely
  Rigidbody& food = MakeBox("Food", {0.0f, 0.1f, 0.0f});
  while (PositionOf(food).y >= 0.0f && world.GetTime().time < 1.0) world.Step(1.0f / 60.0f);
  ASSERT_LT(PositionOf(food).y, 0.0f) << "its centre sank below the ground's top";
  hole->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  float lowest = PositionOf(food).y;
  for (int i = 0; i < 60; ++i) {
    world.Step(1.0f / 60.0f);
    EXPECT_LE(PositionOf(food).y, lowest + 1e-6f) << "frame " << i;
    lowest = std::min(lowest, PositionOf(food).y);
  }
  EXPECT_LT(lowest, -1.5f) << "it fell clear through the ground";
}

TEST_F(PhysicsHoleOpeningTest, TheOpeningGrowsWithTheHolesScale) {
  opening->SetRadius(0.3f);
  Rigidbody& food = MakeBox("Food", {0.0f, 0.4f, 0.0f}, 0.8f);
  world.RunFor(2.0);
  EXPECT_NEAR(PositionOf(food).y, 0.4f, 0.01f) << "0.8 wide does not fit a radius of 0.3";
  EXPECT_FLOAT_EQ(opening->WorldRadius(), 0.3f);

  hole->GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
  EXPECT_FLOAT_EQ(opening->WorldRadius(), 0.6f);
  EXPECT_LT(RunUntilSwallowed(2.0), 1.0) << "the grown collector catches it too";
}

TEST_F(PhysicsHoleOpeningTest, OpeningsAreDrivenDirectlyThroughTheirHandles) {
  opening->SetEnabled(false);
  EXPECT_EQ(opening->Id(), 0u);
  Rigidbody& food = MakeBox("Food", {4.0f, 0.1f, 0.0f});
  world.RunFor(3.0);
  ASSERT_TRUE(food.IsSleeping());

  const HoleOpeningId id = physics.AddHoleOpening({0.0f, 0.0f}, 0.5f);
  glm::vec2 center;
  float radius = 0.0f;
  ASSERT_TRUE(physics.GetHoleOpening(id, center, radius));
  EXPECT_FLOAT_EQ(radius, 0.5f);
  world.RunFor(0.5);
  EXPECT_NEAR(PositionOf(food).y, 0.1f, 0.01f);

  physics.SetHoleOpening(id, {4.0f, 0.0f}, 0.5f);
  world.RunFor(1.0);
  EXPECT_LT(PositionOf(food).y, -1.0f);

  physics.RemoveHoleOpening(id);
  EXPECT_FALSE(physics.GetHoleOpening(id, center, radius));
  physics.SetHoleOpening(id, {0.0f, 0.0f}, 1.0f);  // unknown now: ignored
  physics.RemoveHoleOpening(id);
  EXPECT_FALSE(physics.GetHoleOpening(id, center, radius));
}

TEST_F(PhysicsHoleOpeningTest, AClosedOpeningLeavesBodiesOnTheGround) {
  opening->SetEnabled(false);
  Rigidbody& food = MakeBox("Food", {0.0f, 0.1f, 0.0f});
  world.RunFor(1.0);
  EXPECT_NEAR(PositionOf(food).y, 0.1f, 0.01f);
  opening->SetEnabled(true);
  EXPECT_NE(opening->Id(), 0u);
  EXPECT_LT(RunUntilSwallowed(2.0), 1.0);
}

}  // namespace
}  // namespace engine::physics_test
