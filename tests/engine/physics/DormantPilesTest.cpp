/*
 * Lets resting boxes sleep until physics counts them as dormant, then disturbs or queries them and
 * compares the outcome with what an ordinary pile would do. Most tests share a two-box pile and
 * call Settle first, which steps the world until both boxes are dormant. The ways to reach the
 * pile are a table of act and check functions, run one by one through a test parameter that is an
 * index into the table. Ray queries get a larger scene of their own, with many dormant boxes and
 * one that is still in Bullet's world.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

// A resting pile leaves Bullet's world after it has slept a while; whatever could touch it
// must find it there again, as if it had never left.
class PhysicsDormantPilesTest : public PhysicsTest {
 protected:
  // The boxes are 0.2 high, so centres at 0.1 and 0.3 put them in their resting places at once,
  // with nothing to fall.
  PhysicsDormantPilesTest() {
    MakeGround();
    bottom = &MakeBox("Bottom", {0.0f, 0.1f, 0.0f});
    top = &MakeBox("Top", {0.0f, 0.3f, 0.0f});
  }
  /// Runs until both boxes are out of Bullet (they fall asleep after about two seconds).
  void Settle() {
    // Stops as soon as both are out. The 600 steps are a limit of 10 simulated seconds, after
    // which the check below fails instead of the loop running on.
    for (int i = 0; i < 600 && physics.DormantBodyCount() < 2; ++i) world.Step(1.0f / 60.0f);
    ASSERT_EQ(physics.DormantBodyCount(), 2u);
    ASSERT_NEAR(PositionOf(*top).y, 0.3f, 0.01f);
  }
  // Both objects belong to the world, so these pointers hold only until a test destroys them.
  Rigidbody* bottom;
  Rigidbody* top;
};

TEST_F(PhysicsDormantPilesTest, APileLeftAloneLeavesBulletAndStillCounts) {
  Settle();
  // The count covers the ground, which has no Rigidbody, as well as bodies outside Bullet.
  EXPECT_EQ(physics.BodyCount(), 3u) << "the ground and both boxes";
  // The two contacts are bottom on ground and top on bottom. They must be remembered while Bullet
  // no longer simulates the pair.
  EXPECT_EQ(physics.ContactCount(), 2u) << "the pile still rests on the ground";
  EXPECT_TRUE(top->IsSleeping());
  world.RunFor(2.0);
  EXPECT_NEAR(PositionOf(*top).y, 0.3f, 0.01f);
  EXPECT_NEAR(PositionOf(*bottom).y, 0.1f, 0.01f);
}

// Declared ahead because Reach names the fixture in its function types, while the fixture in turn
// returns a list of Reach.
class PhysicsDormantReachTest;

/// A way to reach a dormant pile, and what must follow.
struct Reach {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores as GoogleTest requires.
  std::string name;
  // Runs on a settled pile and leaves whatever check needs in the fixture's fields.
  std::function<void(PhysicsDormantReachTest&)> act;
  std::function<void(PhysicsDormantReachTest&)> check;
};

// The parameter is the position of a case in Cases(), not the case itself.
class PhysicsDormantReachTest : public PhysicsDormantPilesTest, public ::testing::WithParamInterface<int> {
 public:
  using PhysicsTest::physics;
  using PhysicsTest::world;
  // Public because the name generator at the instantiation calls it from outside the class.
  static const std::vector<Reach>& Cases();
  Rigidbody& Bottom() { return *bottom; }
  Rigidbody& Top() { return *top; }
  Rigidbody& Box(const std::string& name, const glm::vec3& at) { return MakeBox(name, at); }
  BoxCollider& Trigger(const glm::vec3& at, const glm::vec3& size) { return MakeTrigger("Trigger", at, size); }
  // From here on the fields carry results from act to check. A case fills only those it needs, and
  // GoogleTest makes a new fixture for each test, so nothing carries over to another case.
  Rigidbody* dropped = nullptr;
  Rigidbody* pusher = nullptr;
  ContactRecorder* recorder = nullptr;
  RaycastHit hit;
  bool hitSomething = false;
  std::vector<Collider*> overlaps;
};

const std::vector<Reach>& PhysicsDormantReachTest::Cases() {
  // Built on the first call, so the list is ready whether the name generator or a running test
  // asks first.
  static const std::vector<Reach> cases = {
      {"ABoxDroppedOnTopLandsOnThePile",
       [](PhysicsDormantReachTest& self) {
         self.dropped = &self.Box("Dropped", {0.0f, 1.5f, 0.0f});
         self.world.RunFor(2.0);
       },
       [](PhysicsDormantReachTest& self) {
         // Three boxes of 0.2 stacked on y = 0 have centres at 0.1, 0.3 and 0.5.
         EXPECT_NEAR(PositionOf(*self.dropped).y, 0.5f, 0.03f) << "it rests on the top box";
         EXPECT_NEAR(PositionOf(self.Top()).y, 0.3f, 0.03f);
       }},
      {"AKinematicPusherSweepsThePileAlong",
       [](PhysicsDormantReachTest& self) {
         // At y = 0.2 the pusher covers 0.1 to 0.3, so it meets the upper half of the bottom box
         // and the lower half of the top one.
         self.pusher = &self.Box("Pusher", {-2.0f, 0.2f, 0.0f});
         self.pusher->SetKinematic(true);
         for (int i = 0; i < 120; ++i) {
           // Moves 0.03 m a step, which is 1.8 m/s, and ends at -2 + 0.03 * 119 = 1.57. A bottom
           // box that was pushed along must therefore be well past x = 1.
           self.pusher->GetTransform().SetPosition({-2.0f + 0.03f * static_cast<float>(i), 0.2f, 0.0f});
           self.world.Step(1.0f / 60.0f);
         }
       },
       [](PhysicsDormantReachTest& self) {
         EXPECT_GT(PositionOf(self.Bottom()).x, 1.0f) << "pushed ahead of the pusher";
       }},
      {"AnImpulseOnTheBottomBoxMovesItAndTheTopFalls",
       [](PhysicsDormantReachTest& self) {
         // The boxes have a mass of 1, so this impulse starts the bottom one at 3 m/s and pulls
         // the support from under the top one.
         self.Bottom().AddImpulse({3.0f, 0.0f, 0.0f});
         self.world.RunFor(2.0);
       },
       [](PhysicsDormantReachTest& self) {
         EXPECT_GT(PositionOf(self.Bottom()).x, 0.5f);
         EXPECT_NEAR(PositionOf(self.Top()).y, 0.1f, 0.03f) << "the top box fell to the ground";
       }},
      {"AHoleOpeningUnderThePileSwallowsBoth",
       [](PhysicsDormantReachTest& self) {
         // The centre is given as x and z. A radius of 0.5 is ample for boxes 0.2 wide.
         self.physics.AddHoleOpening({0.0f, 0.0f}, 0.5f);
         self.world.RunFor(1.0);
       },
       [](PhysicsDormantReachTest& self) {
         EXPECT_LT(PositionOf(self.Bottom()).y, -0.5f);
         EXPECT_LT(PositionOf(self.Top()).y, -0.5f);
       }},
      {"ATriggerSwitchedOnAroundThePileReportsBoth",
       [](PhysicsDormantReachTest& self) {
         // The trigger covers y -0.3 to 0.7 and so holds both boxes. It also reaches into the
         // ground, which has no body and must not be counted.
         BoxCollider& trigger = self.Trigger({0.0f, 0.2f, 0.0f}, {1.0f, 1.0f, 1.0f});
         self.recorder = &trigger.GetObject().AddComponent<ContactRecorder>();
         self.world.RunFor(0.1);
       },
       [](PhysicsDormantReachTest& self) { EXPECT_EQ(self.recorder->Enters(), 2); }},
      {"ARayFromAboveHitsTheTopBox",
       [](PhysicsDormantReachTest& self) {
         self.hitSomething = self.physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, self.hit);
       },
       [](PhysicsDormantReachTest& self) {
         ASSERT_TRUE(self.hitSomething);
         EXPECT_EQ(self.hit.rigidbody, &self.Top());
         // The top box is centred at 0.3, so its upper face is at 0.4.
         EXPECT_NEAR(self.hit.point.y, 0.4f, 0.01f);
         EXPECT_EQ(self.physics.DormantBodyCount(), 2u) << "a ray moves nothing: the pile stays out";
       }},
      {"AnOverlapSphereFindsBoth",
       [](PhysicsDormantReachTest& self) {
         // The mask has all bits set, so no layer is left out.
         self.overlaps = self.physics.OverlapSphere({0.0f, 0.2f, 0.0f}, 0.3f, ~LayerMask{0});
       },
       [](PhysicsDormantReachTest& self) {
         int boxes = 0;
         // The sphere reaches down to y = -0.1 and may return the ground as well. Counting only
         // colliders with a body leaves the two boxes.
         for (Collider* c : self.overlaps) boxes += c->AttachedRigidbody() != nullptr;
         EXPECT_EQ(boxes, 2);
       }},
      {"MovingTheTopBoxAwayDropsItThere",
       [](PhysicsDormantReachTest& self) {
         // Only the top box is moved. It must drop at its new place, while the bottom one stays
         // where it was.
         self.Top().SetPosition({3.0f, 1.0f, 0.0f});
         self.world.RunFor(1.5);
       },
       [](PhysicsDormantReachTest& self) {
         EXPECT_NEAR(PositionOf(self.Top()).x, 3.0f, 0.05f);
         EXPECT_NEAR(PositionOf(self.Top()).y, 0.1f, 0.03f) << "fell to the ground at its new place";
         EXPECT_NEAR(PositionOf(self.Bottom()).y, 0.1f, 0.01f);
       }},
  };
  return cases;
}

TEST_P(PhysicsDormantReachTest, ItIsFoundAsIfItHadNeverLeft) {
  const Reach& reach = Cases()[static_cast<std::size_t>(GetParam())];
  // Comes before act, so that each case starts with both boxes dormant.
  Settle();
  reach.act(*this);
  reach.check(*this);
}

// The range leaves out its end, so 0 to 7 covers the eight entries of Cases(). The 8 must be
// changed along with the table, or added cases would not run.
INSTANTIATE_TEST_SUITE_P(Ways, PhysicsDormantReachTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return PhysicsDormantReachTest::Cases()[static_cast<std::size_t>(info.param)].name;
                         });

TEST_F(PhysicsDormantPilesTest, APileTouchingAnAwakeBodyStaysInBullet) {
  // A box kept awake leaning on the pile keeps the whole pile in the world.
  Rigidbody& restless = MakeBox("Restless", {0.21f, 0.1f, 0.0f});
  // 300 steps are 5 seconds, well beyond the two or so in which the pile would otherwise fall
  // asleep. Waking the neighbour before each step keeps it from dozing off.
  for (int i = 0; i < 300; ++i) {
    restless.WakeUp();
    world.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(physics.DormantBodyCount(), 0u);
}

TEST_F(PhysicsDormantPilesTest, ADestroyedDormantBodyLeavesCleanly) {
  Settle();
  world.Destroy(top->GetObject());
  world.RunFor(0.5);
  // Destroying the top box must not leave it in either count: one dormant box remains, and two
  // bodies with the ground.
  EXPECT_EQ(physics.DormantBodyCount(), 1u);
  EXPECT_EQ(physics.BodyCount(), 2u);
  Rigidbody& dropped = MakeBox("Dropped", {0.0f, 1.0f, 0.0f});
  world.RunFor(2.0);
  // The bottom box's upper face is at 0.2, so a box resting on it has its centre at 0.3.
  EXPECT_NEAR(PositionOf(dropped).y, 0.3f, 0.03f) << "lands on the bottom box";
}

// Rays find the dormant boxes they cross where they lie, however many grid cells lie
// between, and bring none back: 81 small boxes 3 m apart, and one box added afterwards (in
// Bullet's world) in front of a row, so that the nearest hit is sometimes one, sometimes the other.
TEST(PhysicsDormantRays, ARayFindsTheNearestBoxItCrossesAndLeavesThemOut) {
  World world;
  PhysicsWorld& physics = world.Install(std::make_unique<PhysicsWorld>(world));
  Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
  auto box = [&](const glm::vec3& at) {
    Object& o = world.CreateObject("Box");
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(glm::vec3(0.4f));
    o.AddComponent<Rigidbody>();
  };
  // Fills a 9 by 9 grid from -12 to 12 in x and z. For example i = 41 gives column 5 and row 4, so
  // x = 3 and z = 0.
  for (int i = 0; i < 81; ++i) box({3.0f * static_cast<float>(i % 9 - 4), 0.2f, 3.0f * static_cast<float>(i / 9 - 4)});
  for (int i = 0; i < 600 && physics.DormantBodyCount() < 81; ++i) world.Step(1.0f / 60.0f);
  ASSERT_EQ(physics.DormantBodyCount(), 81u);
  // Added after the wait, and the world is not stepped again, so this box stays in Bullet's world
  // for all the rays. It stands 1.5 m before the row at z = 6.
  box({-13.5f, 0.2f, 6.0f});

  struct Case {
    const char* what;
    glm::vec3 from, to;
    bool hits;
    // Read only when a hit is expected, so the misses leave it at zero.
    glm::vec3 nearest;  // the box the ray hits first
  };
  // The boxes are 0.4 wide, so the one at x = 12 has its face at 12.2: the ray ending at 12.3
  // misses it, the one going on to 4 hits it. The steep ray passes x = -9 just at z = 0, but at z
  // = 3 it is still at about -9.35, outside the box there, which ends at -9.2.
  const Case cases[] = {
      {"along a row", {-13.0f, 0.2f, 3.0f}, {13.0f, 0.2f, 3.0f}, true, {-12.0f, 0.2f, 3.0f}},
      {"backwards, stopping short", {13.0f, 0.2f, -6.0f}, {4.0f, 0.2f, -6.0f}, true, {12.0f, 0.2f, -6.0f}},
      {"backwards, stopping before the first box", {13.0f, 0.2f, -6.0f}, {12.3f, 0.2f, -6.0f}, false, {}},
      {"the diagonal", {-12.5f, 0.2f, -12.5f}, {12.5f, 0.2f, 12.5f}, true, {-12.0f, 0.2f, -12.0f}},
      {"steep, across many cells to one box", {-10.5f, 0.2f, 13.0f}, {-7.5f, 0.2f, -13.0f}, true, {-9.0f, 0.2f, 0.0f}},
      {"between two rows", {-13.0f, 0.2f, 1.5f}, {13.0f, 0.2f, 1.5f}, false, {}},
      {"very long, along the last row", {-1e5f, 0.2f, 12.0f}, {1e5f, 0.2f, 12.0f}, true, {-12.0f, 0.2f, 12.0f}},
      {"down onto a box", {6.0f, 5.0f, 9.0f}, {6.0f, -5.0f, 9.0f}, true, {6.0f, 0.2f, 9.0f}},
      {"the box in the world before the row", {-15.0f, 0.2f, 6.0f}, {15.0f, 0.2f, 6.0f}, true, {-13.5f, 0.2f, 6.0f}},
      {"the row before the box in the world", {15.0f, 0.2f, 6.0f}, {-15.0f, 0.2f, 6.0f}, true, {12.0f, 0.2f, 6.0f}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const glm::vec3 d = c.to - c.from;
    // The direction is passed at full length, not as a unit vector. The distance checked below is
    // still in metres from the start.
    const bool any = physics.Raycast(c.from, d, glm::length(d), hit);
    // Checked after each ray, so a query that brought a box back would be tied to its case.
    EXPECT_EQ(physics.DormantBodyCount(), 81u) << c.what;
    ASSERT_EQ(any, c.hits) << c.what;
    if (any) {
      ASSERT_NE(hit.rigidbody, nullptr) << c.what;
      // Boxes share one name, so the one hit is recognised by its position.
      EXPECT_LT(glm::length(hit.rigidbody->GetTransform().Position() - c.nearest), 0.01f) << c.what;
      EXPECT_NEAR(hit.distance, glm::length(hit.point - c.from), 1e-3f) << c.what;
    }
  }
}

}  // namespace
}  // namespace engine::physics_test
