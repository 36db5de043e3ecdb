// The follower heads for its target plus offset, or its default position, at a fixed speed.
#include <gtest/gtest.h>

#include "hole/feedback/PositionFollower.h"
#include "tests/support/WorldFixture.h"

namespace {

class PositionFollowerTest : public testing_support::WorldFixture {
 protected:
  PositionFollowerTest() {
    engine::Object& o = world.CreateObject("Follower");
    follower = &o.AddComponent<PositionFollower>();
    // The distances and times in the tests below are worked out from this speed of 5 units per
    // second.
    follower->_followSpeed = 5.0f;
    target = &world.CreateObject("Target");
  }
  glm::vec3 Position() const { return follower->GetTransform().Position(); }
  PositionFollower* follower = nullptr;
  engine::Object* target = nullptr;
};

TEST_F(PositionFollowerTest, TenUnitsAtFivePerSecondTakeTwoSecondsAlongAStraightLine) {
  target->GetTransform().SetPosition({6.0f, 0.0f, 7.0f});
  follower->_target = target->SelfRef();
  follower->_offset = {0.0f, 0.0f, 1.0f};  // goal (6, 0, 8): 10 units away
  // One second covers 5 of the 10 units, half the way to (6, 0, 8), which is (3, 0, 4).
  Simulate(1.0);
  EXPECT_NEAR(Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(Position().z, 4.0f, 1e-3f);
  // After 1.95 s 9.75 units are covered and about 0.25 remain, inside the 0.5 limit.
  Simulate(0.95);
  EXPECT_LT(glm::length(glm::vec3(6.0f, 0.0f, 8.0f) - Position()), 0.5f);
  // 2.05 s would carry it 10.25 units, so the last step has to stop at the goal instead of passing
  // it. The comparison is exact for that reason.
  Simulate(0.1);
  EXPECT_EQ(Position(), glm::vec3(6.0f, 0.0f, 8.0f)) << "lands exactly on the goal";
}

TEST_F(PositionFollowerTest, AfterItsTargetIsDestroyedItHeadsForTheDefaultPositionIfAsked) {
  for (bool useDefault : {true, false}) {
    // The same follower serves both passes, so it goes back to the origin before each one.
    follower->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::Object& t = world.CreateObject("Doomed");
    t.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    follower->_target = t.SelfRef();
    follower->_useDefaultPosition = useDefault;
    follower->_defaultPosition = {0.0f, 2.0f, 0.0f};
    // 0.5 s allows 2.5 units, more than the 1 unit to the target.
    Simulate(0.5);
    ASSERT_EQ(Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    world.Destroy(t);
    // The default position is about 2.24 units from (1, 0, 0), and one second allows 5. Without
    // the default, the follower must stay where the target last was.
    Simulate(1.0);
    EXPECT_EQ(Position(), useDefault ? glm::vec3(0.0f, 2.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f))
        << "useDefault " << useDefault;
  }
}

TEST_F(PositionFollowerTest, InLocalSpaceItFollowsTheTargetsLocalPosition) {
  engine::Object& parent = world.CreateObject("Parent");
  // The parent's 100 units tell the two spaces apart: local x 1 under it is world x 101.
  parent.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  follower->GetTransform().SetParent(&parent.GetTransform(), false);
  target->GetTransform().SetParent(&world.CreateObject("Other").GetTransform(), false);
  target->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  follower->_target = target->SelfRef();
  follower->_useLocalSpace = true;
  Simulate(1.0);
  EXPECT_EQ(follower->GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(Position(), glm::vec3(101.0f, 0.0f, 0.0f));
}

}  // namespace
