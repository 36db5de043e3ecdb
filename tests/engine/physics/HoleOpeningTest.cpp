/*
 * Places boxes over, beside or half inside round openings in the ground and checks whether they
 * fall through or stay on top. The shared scene pairs an opening with a trigger below the ground,
 * and its recorder tells when something has dropped in. Tests that need a body to fall on
 * undisturbed deactivate that trigger and judge by height instead. Openings are moved, scaled,
 * switched off or driven straight through the physics service, often under a box already asleep,
 * which has to react without being touched.
 */
#include <gtest/gtest.h>

#include "engine/physics/HoleOpening.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

// The hole as the game builds it: an object with an opening and, below the ground, a
// collector trigger that moves and grows with it.
class PhysicsHoleOpeningTest : public PhysicsTest {
 protected:
  // The ground is 1 deep, from y 0 down to -1, and the collector covers -2 to -1. A box is
  // reported only once it has passed through the whole ground.
  PhysicsHoleOpeningTest() {
    MakeGround();
    hole = &world.CreateObject("Hole");
    opening = &hole->AddComponent<HoleOpening>();
    opening->SetRadius(0.5f);
    // Being a child of the hole, the collector follows its position and scale without further
    // code.
    Object& collector = world.CreateObject("Collector", &hole->GetTransform());
    collector.GetTransform().SetLocalPosition({0.0f, -1.5f, 0.0f});
    auto& box = collector.AddComponent<BoxCollider>();
    box.SetSize({1.0f, 1.0f, 1.0f});
    box.SetTrigger(true);
    swallowed = &collector.AddComponent<ContactRecorder>();
  }
  /// Runs until the collector reports something or the time is up; returns seconds taken.
  double RunUntilSwallowed(double limit) {
    // Time is measured from the call, so the limit also holds after earlier runs. If something was
    // swallowed already, the loop does not run and the result is 0.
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
  // The limit is above the expected time on purpose: a box that does not fall gives about 2.0 and
  // fails the comparison.
  EXPECT_LT(RunUntilSwallowed(2.0), 1.0);
  ASSERT_EQ(swallowed->Enters(), 1);
  EXPECT_EQ(swallowed->calls[0].other->AttachedRigidbody(), &food);
}

// The opening is 1.0 across and the box 1.5 wide, so the ground around the rim has to carry it.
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
    // Sixty of these moves bring the opening from x = 0 to x = 2, right under the box. Nothing
    // pushes the sleeping box, so the moving opening itself has to wake it.
    hole->GetTransform().Translate({2.0f / 60.0f, 0.0f, 0.0f});
    world.Step(1.0f / 60.0f);
  }
  EXPECT_LT(RunUntilSwallowed(1.0), 1.0);
  EXPECT_EQ(swallowed->Enters(), 1);
}

// Moving the opening away leaves solid ground where the box is half sunk. Ordinary contact
// handling would push it up and out, so a body on its way through must go on ignoring the ground.
TEST_F(PhysicsHoleOpeningTest, ABoxThatStartedToFallDoesNotPopBackUpWhenTheOpeningMovesAway) {
  swallowed->GetObject().SetActive(false);  // let it fall freely
  Rigidbody& food = MakeBox("Food", {0.0f, 0.1f, 0.0f});
  while (PositionOf(food).y >= 0.0f && world.GetTime().time < 1.0) world.Step(1.0f / 60.0f);
  ASSERT_LT(PositionOf(food).y, 0.0f) << "its centre sank below the ground's top";
  hole->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  float lowest = PositionOf(food).y;
  for (int i = 0; i < 60; ++i) {
    world.Step(1.0f / 60.0f);
    // Compares with the lowest height so far rather than the start, so even a small rise partway
    // down is caught. The margin only absorbs rounding.
    EXPECT_LE(PositionOf(food).y, lowest + 1e-6f) << "frame " << i;
    lowest = std::min(lowest, PositionOf(food).y);
  }
  // The ground ends at y = -1, so a box of 0.2 is clear of it once its centre is below -1.1.
  EXPECT_LT(lowest, -1.5f) << "it fell clear through the ground";
}

// What fits the opening of radius 0.5: boxes seen from above, turned about the vertical or
// lying along a slope.
struct TurnedBox {
  const char* what;
  glm::vec3 size;
  float turnDegrees;  ///< about the vertical
  float tiltDegrees;  ///< about x, after the turn
  bool falls;
};

// GoogleTest finds this by the argument's type when it prints a parameter, so it must stay in the
// namespace of TurnedBox.
void PrintTo(const TurnedBox& c, std::ostream* os) { *os << c.what; }

class PhysicsHoleFootprintTest : public PhysicsHoleOpeningTest, public ::testing::WithParamInterface<TurnedBox> {};

TEST_P(PhysicsHoleFootprintTest, FallsOnlyWhenItsFootprintFits) {
  const TurnedBox& c = GetParam();
  swallowed->GetObject().SetActive(false);  // let it fall freely
  // The right-hand factor applies first, so the tilt is about the box's own x axis and the turn
  // then swings the tilted box about the vertical.
  const glm::quat rotation = glm::angleAxis(glm::radians(c.turnDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                             glm::angleAxis(glm::radians(c.tiltDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
  Object& o = world.CreateObject("Food");
  o.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  o.GetTransform().SetRotation(rotation);
  o.AddComponent<BoxCollider>().SetSize(c.size);
  Rigidbody& box = o.AddComponent<Rigidbody>();
  box.SetDrag(0.0f, 1.0f);  // no rolling over: the footprint stays the one under test
  world.RunFor(2.0);
  // Comparing the two truth values covers both outcomes: boxes that fit must get below the ground,
  // the others must not.
  EXPECT_EQ(PositionOf(box).y < -1.0f, c.falls) << c.what << ": y " << PositionOf(box).y;
}

// What decides is the footprint's side against the opening's width of 1.0, whichever way it is
// turned. A 0.9 square falls although its corners, 0.64 from the centre, lie beyond the radius of
// 0.5, while a 1.1 square stays. The post passes standing, with sides of 0.3, but not lying, with
// a length of 1.6.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PhysicsHoleFootprintTest,
    ::testing::Values(TurnedBox{"0.9 square, unturned", {0.9f, 0.3f, 0.9f}, 0.0f, 0.0f, true},
                      TurnedBox{"0.9 square turned 45 degrees (its bounding box is 1.27 wide)",
                                {0.9f, 0.3f, 0.9f},
                                45.0f,
                                0.0f,
                                true},
                      TurnedBox{"0.9 square turned 30 degrees", {0.9f, 0.3f, 0.9f}, 30.0f, 0.0f, true},
                      TurnedBox{"0.95 square turned 5.6 degrees", {0.95f, 0.3f, 0.95f}, 5.625f, 0.0f, true},
                      TurnedBox{"0.95 by 0.3 bar turned 60 degrees", {0.95f, 0.3f, 0.3f}, 60.0f, 0.0f, true},
                      TurnedBox{"1.1 square turned 45 degrees", {1.1f, 0.3f, 1.1f}, 45.0f, 0.0f, false},
                      TurnedBox{"post 0.3 wide and 1.6 tall, standing", {0.3f, 1.6f, 0.3f}, 20.0f, 0.0f, true},
                      TurnedBox{"post 0.3 wide and 1.6 tall, lying", {0.3f, 1.6f, 0.3f}, 20.0f, 90.0f, false}));

// Whether a body fits is not to be judged afresh once it is inside. Tipped by 60 degrees the post
// is about 1.54 long seen from above (1.6 * 0.87 + 0.3 * 0.5), more than the opening's 1.0, yet it
// must go on down.
TEST_F(PhysicsHoleOpeningTest, AnItemThatTipsAsItFallsInKeepsFalling) {
  swallowed->GetObject().SetActive(false);
  Object& o = world.CreateObject("Post");
  o.GetTransform().SetPosition({0.0f, 0.9f, 0.0f});
  o.AddComponent<BoxCollider>().SetSize({0.3f, 1.6f, 0.3f});
  Rigidbody& post = o.AddComponent<Rigidbody>();
  while (PositionOf(post).y > 0.3f && world.GetTime().time < 1.0) world.Step(1.0f / 60.0f);
  ASSERT_LT(PositionOf(post).y, 0.3f) << "half of it is in the opening";
  // Lying down it would no longer fit, but it is already on its way in.
  post.SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  world.RunFor(1.5);
  EXPECT_LT(PositionOf(post).y, -1.0f);
}

TEST_F(PhysicsHoleOpeningTest, TheOpeningGrowsWithTheHolesScale) {
  opening->SetRadius(0.3f);
  Rigidbody& food = MakeBox("Food", {0.0f, 0.4f, 0.0f}, 0.8f);
  world.RunFor(2.0);
  EXPECT_NEAR(PositionOf(food).y, 0.4f, 0.01f) << "0.8 wide does not fit a radius of 0.3";
  EXPECT_FLOAT_EQ(opening->WorldRadius(), 0.3f);

  // Doubles x and z, so the radius goes from 0.3 to 0.6 and the opening from 0.6 to 1.2 across,
  // wide enough for the 0.8 box. The collector doubles in width as well and keeps its depth.
  hole->GetTransform().SetLocalScale({2.0f, 1.0f, 2.0f});
  EXPECT_FLOAT_EQ(opening->WorldRadius(), 0.6f);
  EXPECT_LT(RunUntilSwallowed(2.0), 1.0) << "the grown collector catches it too";
}

TEST_F(PhysicsHoleOpeningTest, OpeningsAreDrivenDirectlyThroughTheirHandles) {
  opening->SetEnabled(false);
  // A disabled component holds no opening in the physics service, and 0 stands for that.
  EXPECT_EQ(opening->Id(), 0u);
  Rigidbody& food = MakeBox("Food", {4.0f, 0.1f, 0.0f});
  world.RunFor(3.0);
  ASSERT_TRUE(food.IsSleeping());

  // The box waits at x = 4, far from this opening at the origin, so it must stay where it is until
  // the opening is moved.
  const HoleOpeningId id = physics.AddHoleOpening({0.0f, 0.0f}, 0.5f);
  glm::vec2 center;
  float radius = 0.0f;
  ASSERT_TRUE(physics.GetHoleOpening(id, center, radius));
  EXPECT_FLOAT_EQ(radius, 0.5f);
  world.RunFor(0.5);
  EXPECT_NEAR(PositionOf(food).y, 0.1f, 0.01f);

  // The same handle is kept while the opening jumps under the sleeping box.
  physics.SetHoleOpening(id, {4.0f, 0.0f}, 0.5f);
  world.RunFor(1.0);
  EXPECT_LT(PositionOf(food).y, -1.0f);

  physics.RemoveHoleOpening(id);
  EXPECT_FALSE(physics.GetHoleOpening(id, center, radius));
  physics.SetHoleOpening(id, {0.0f, 0.0f}, 1.0f);  // unknown now: ignored
  physics.RemoveHoleOpening(id);
  // Setting a removed handle must not bring the opening back, and removing it twice does no harm.
  EXPECT_FALSE(physics.GetHoleOpening(id, center, radius));
}

// With the opening disabled, the ground at the origin must carry the box like solid ground.
// Enabling it again gives it a handle other than 0 and lets the resting box drop.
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
