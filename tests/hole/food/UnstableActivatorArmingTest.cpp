// An activator box is armed when the hole's centre comes within 3.2 opening radii of the
// box's footprint; the reach grows with the hole.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/PhysicsWorld.h"
#include "hole/food/UnstableActivatorArming.h"
#include "tests/support/WorldFixture.h"

namespace {

// Distance is measured from the nearest point of the footprint, not from the box's centre. At
// scale 1 the reach is 3.2 × 0.5 = 1.6, and a hole at x = 6.5 is 8 - 6.5 = 1.5 from the near edge,
// so it arms.
struct ReachCase {
  const char* name;
  glm::vec3 hole;  // the box is 4 × 2 × 2 at (10, 1, 0): x from 8 to 12, z from -1 to 1
  float holeScale;
  bool inReach;  // reach: 3.2 × 0.5 × the scale
};

class UnstableActivatorArmingTest : public testing_support::WorldFixture,
                                    public ::testing::WithParamInterface<ReachCase> {
 protected:
  // Each test gets its own physics world, installed before any collider is added.
  UnstableActivatorArmingTest() { world.Install(std::make_unique<engine::PhysicsWorld>(world)); }
};

TEST_P(UnstableActivatorArmingTest, ArmsOnceWhenTheHoleComesWithinReachOfTheFootprint) {
  const ReachCase c = GetParam();
  engine::Object& holeObject = world.CreateObject("Hole");
  holeObject.GetTransform().SetPosition(c.hole);
  holeObject.GetTransform().SetLocalScale(glm::vec3(c.holeScale));
  auto& hole = holeObject.AddComponent<engine::HoleOpening>();
  engine::Object& box = world.CreateObject("Box");
  box.GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
  auto& trigger = box.AddComponent<engine::BoxCollider>();
  trigger.SetSize({4.0f, 2.0f, 2.0f});
  trigger.SetTrigger(true);
  auto& arming = box.AddComponent<UnstableActivatorArming>();
  arming._hole = engine::RefOf(&hole);
  // No step has run yet, so the trigger must already have been switched off when the arming
  // component was added.
  EXPECT_FALSE(trigger.Enabled()) << "off until the hole comes";

  Simulate(0.1);
  // Any phase other than Waiting counts as armed, because 0.1 s is long enough for the box to have
  // moved on from the phase it entered first.
  EXPECT_EQ(arming.CurrentPhase() != UnstableActivatorArming::Phase::Waiting, c.inReach) << c.name;
  EXPECT_FALSE(trigger.Enabled()) << c.name << ": on for one step at most";
}

INSTANTIATE_TEST_SUITE_P(
    Reach, UnstableActivatorArmingTest,
    ::testing::Values(ReachCase{"inside the footprint", {10.0f, 0.0f, 0.5f}, 1.0f, true},
                      ReachCase{"1.5 beyond the near edge", {6.5f, 0.0f, 0.0f}, 1.0f, true},
                      ReachCase{"1.7 beyond the near edge", {6.3f, 0.0f, 0.0f}, 1.0f, false},
                      ReachCase{"1.7 beyond, a hole grown to 1.5", {6.3f, 0.0f, 0.0f}, 1.5f, true},
                      ReachCase{"1.2 off each side at a corner (1.70 away)", {13.2f, 0.0f, 2.2f}, 1.0f, false},
                      ReachCase{"1.1 off each side at a corner (1.56 away)", {13.1f, 0.0f, 2.1f}, 1.0f, true}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
