// Steering the hole and its speed over a level's play: the start, the time-out, the revive,
// the boost, and the ground's bounds.
#include <gtest/gtest.h>

#include "engine/ui/FloatingJoystick.h"
#include "tests/hole/HoleFixture.h"

namespace hole_test {
namespace {

// Build runs the start-up to its end, so with the default size level 0 a test begins at scale 1
// and speed 5.2, the base of 5 plus 0.2 for the start-up step. The haptics are cleared last
// because that step gives a heavy pulse of its own. Tests that must set fields on the Player call
// MakeSystems and MakeHole directly.
class PlayerMovementTest : public HoleFixture {
 protected:
  void Build(int sizeLevel = 0, int speedLevel = 2, float speedBonus = 1.5f) {
    MakeSystems(sizeLevel, speedLevel, speedBonus);
    MakeHole();
    PassStartUp();
    haptics->Clear();
  }
  glm::vec3 HolePosition() const { return hole->GetTransform().Position(); }
};

TEST_F(PlayerMovementTest, TheHoleMovesInItsOwnAxesByTheJoystickTimesItsSpeed) {
  Build();
  hole->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  world.GetInput().SetJoystick({0.0f, 1.0f});  // forward: along the hole's own z, world +x here
  Frames(60);
  const glm::vec3 p = HolePosition();
  EXPECT_NEAR(p.x, 5.2f, 1e-3f) << "speed 5.2 for one second";
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p.y, 0.0f) << "never leaves the ground plane";
}

TEST_F(PlayerMovementTest, TimeStartedShowsTheJoystickAndAddsTheSpeedUpgrade) {
  Build(0, 2, 1.5f);
  ASSERT_FALSE(joystickCanvas->ActiveSelf());
  controller->SetState(GameState::Gameplay);
  player->TimeStarted();
  EXPECT_TRUE(joystickCanvas->ActiveSelf());
  EXPECT_EQ(Heavy(), 1);
  // The upgrade is the speed level times the bonus, 2 × 1.5 = 3, which brings the speed to 8.2.
  EXPECT_FLOAT_EQ(player->Speed(), 5.2f + 3.0f);
}

TEST_F(PlayerMovementTest, AfterTimeFinishedTheJoystickHasNoEffectAndTheHoleStays) {
  Build();
  controller->SetState(GameState::Gameplay);
  player->TimeStarted();
  world.GetInput().SetJoystick({1.0f, 0.0f});
  Frames(10);
  player->TimeFinished();
  EXPECT_TRUE(player->TimeIsFinished());
  EXPECT_FALSE(joystickCanvas->ActiveSelf());
  // One pulse came from TimeStarted and one from TimeFinished.
  EXPECT_EQ(Heavy(), 2);
  const glm::vec3 stopped = HolePosition();
  // The hole must have been moving first, or staying in place would prove nothing. The joystick
  // input is still held over from here on.
  ASSERT_GT(stopped.x, 0.0f);
  Frames(60);
  EXPECT_EQ(HolePosition(), stopped);
  // The hole must stay put after the state changes as well, not just while play is still the
  // current state.
  controller->SetState(GameState::Finishing);
  Frames(60);
  EXPECT_EQ(HolePosition(), stopped);
}

TEST_F(PlayerMovementTest, TheReviveStopsTheHoleThenRebuildsItsSpeedOnABaseOfTen) {
  Build(0, 2, 1.5f);  // speed level 2, BonusIncrement 1.5
  controller->SetState(GameState::Gameplay);
  player->TimeStarted();
  // These steps have zero speed effect of their own size; each adds 0.2, so the speed before the
  // revive is 5.2 + 3 + 0.8 = 9.
  for (int i = 0; i < 4; ++i) player->IncreaseScale(1.0f, false);  // five steps with the start-up one
  ASSERT_EQ(player->SpeedIncreasedCount(), 5);

  // With false the call stops the hole and hides the joystick; the later call with true gives both
  // back.
  player->OnRevive(false);
  EXPECT_FLOAT_EQ(player->Speed(), 0.0f);
  EXPECT_FALSE(joystickCanvas->ActiveSelf());
  world.GetInput().SetJoystick({1.0f, 1.0f});
  const glm::vec3 before = HolePosition();
  Frames(30);
  EXPECT_EQ(HolePosition(), before) << "no speed while the offer is open";

  player->OnRevive(true);
  EXPECT_TRUE(joystickCanvas->ActiveSelf());
  // The speed is computed afresh, not restored: the 9 from before the revive plays no part, and
  // the five growth steps are paid again through their count.
  EXPECT_FLOAT_EQ(player->Speed(), 14.0f) << "1.5 × 2 + 10 + 0.2 × 5";
}

TEST_F(PlayerMovementTest, TheReviveResetsTheOnScreenJoystick) {
  MakeSystems(0);
  engine::FloatingJoystick* stick = nullptr;
  MakeHole([&](Player& p) {
    engine::Object& o = world.CreateObject("Joystick");
    stick = &o.AddComponent<engine::FloatingJoystick>();
    // Here the hole is steered through a joystick component that the test can read, so the reset
    // can be checked on the component itself.
    p._joystick = engine::RefOf(stick);
  });
  PassStartUp();
  world.GetInput().SetJoystick({1.0f, 0.0f});  // a gamepad stick feeds the joystick
  Frames(2);
  ASSERT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  const glm::vec3 moved = HolePosition();
  ASSERT_GT(moved.x, 0.0f) << "the hole reads the joystick component";
  player->OnRevive(false);
  // The input is still held at 1, so the zero is read before another frame runs.
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(PlayerMovementTest, TheBoostAddsThreeAndFourStepsOfGrowthInOne) {
  Build();
  player->OnBoostReward();
  // The speed goes from 5.2 to 8.4. The 0.2 is added once, because growing by four sizes is still
  // a single step.
  EXPECT_FLOAT_EQ(player->Speed(), 5.2f + 3.0f + 0.2f);
  EXPECT_EQ(sizeUpdateSound->plays + sizedUpInGameSound->plays, 0);
  Simulate(0.6);
  // Four sizes of 0.5 take the scale from 1 to 3 in one tween, which 0.6 s is enough to finish.
  EXPECT_FLOAT_EQ(HoleScale(), 1.0f + 4.0f * 0.5f);
}

TEST_F(PlayerMovementTest, TheWholeHoleStaysWithinTheGroundBounds) {
  MakeSystems(0);
  MakeHole([](Player& p) {
    p._hasMoveBounds = true;
    p._moveBoundsMin = {-3.0f, -2.0f};
    p._moveBoundsMax = {3.0f, 2.0f};
  });
  world.GetInput().SetJoystick({1.0f, -1.0f});
  // At a speed of 5 or more the hole would travel well past both edges in three seconds, so the
  // bounds are what stops it.
  Simulate(3.0);
  // The opening's radius is 0.5: its edge, not its centre, meets the ground's edge.
  EXPECT_FLOAT_EQ(HolePosition().x, 2.5f);
  // The lower bound moves inward as well: -2 + 0.5 = -1.5.
  EXPECT_FLOAT_EQ(HolePosition().z, -1.5f);
  world.GetInput().SetJoystick({-1.0f, 0.0f});
  Frames(6);
  EXPECT_LT(HolePosition().x, 3.0f) << "and leaves the edge at once";
}

// A missing system costs one logged error each, and the hole keeps working on fallback values. The
// sound at the end shows which state is assumed: the bought-upgrade sound belongs to steps taken
// outside play.
TEST_F(PlayerMovementTest, WithoutALevelControllerTheHoleLogsAndReadsWarmup) {
  // No systems: no controller, no upgrades.
  MakeHole();
  PassStartUp();
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "no GameStateMachine"), 1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "no UpgradeSystem"), 1);
  EXPECT_FLOAT_EQ(HoleScale(), 1.0f) << "the size upgrade reads as level 0";
  player->IncreaseScale(1.0f, true);
  EXPECT_EQ(sizeUpdateSound->plays, 1) << "outside play";
}

}  // namespace
}  // namespace hole_test
