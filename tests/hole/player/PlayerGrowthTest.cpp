// Growth steps: the size upgrade at the start, the feedback by game state, the speed they
// add, the camera cadence and overlapping tweens.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "hole/camera/CameraShakeExtension.h"
#include "tests/hole/HoleFixture.h"

namespace hole_test {
namespace {

// Build creates the systems and then the hole, and listens for the size event, but does not run
// the start-up. Tests call PassStartUp themselves, which lets some of them look at the hole before
// its first step. That start-up step already adds 0.2 speed and one heavy haptic pulse, so later
// expectations start from 5.2, not 5.0.
class PlayerGrowthTest : public HoleFixture {
 protected:
  void Build(int sizeLevel) {
    MakeSystems(sizeLevel);
    MakeHole();
    cameraEvents = std::make_unique<int>(0);
    // The listener is added before the start-up runs, so an event raised by the start-up step
    // would show in the count.
    player->OnSizeUpgradedEvent.Add([this] { ++*cameraEvents; });
  }
  std::unique_ptr<int> cameraEvents;
  // Stays null except in the test that builds its own camera.
  CameraShakeExtension* shake = nullptr;
};

// For level 3 the scale is 1 + 0.5 × 3 = 2.5, the effect is 0.5 × 3 × 1 = 1.5, as the scale before
// the step is 1, and the experience level is 1 + 3 = 4.
struct StartCase {
  int sizeLevel;
  float scale;     // 1 + 0.5 × level
  float vfxScale;  // 0.5 × level × the scale before the step
  int expLevel;    // 1 + level
};

class PlayerStartSizeTest : public PlayerGrowthTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayerStartSizeTest, TheSizeUpgradeIsOneGrowthStepInWarmupThenThatManyExperienceLevels) {
  const StartCase c = GetParam();
  Build(c.sizeLevel);
  Simulate(0.05);
  EXPECT_FLOAT_EQ(HoleScale(), 1.0f) << "nothing before 0.1 s";
  EXPECT_FLOAT_EQ(player->Speed(), 5.0f);
  PassStartUp();

  EXPECT_FLOAT_EQ(HoleScale(), c.scale) << "one tween of level × step";
  EXPECT_FLOAT_EQ(hole->GetTransform().LocalScale().y, c.scale) << "every axis grows";
  EXPECT_FLOAT_EQ(sizeUpVfx->GetTransform().LocalScale().x, c.vfxScale);
  // This holds for size level 0 too: a step that adds no size still raises the speed and counts as
  // a step.
  EXPECT_FLOAT_EQ(player->Speed(), 5.2f) << "a step adds 0.2 whatever its size";
  EXPECT_EQ(player->SpeedIncreasedCount(), 1);
  EXPECT_EQ(player->SizeUpdatedCount(), 1) << "the step counts toward the camera cadence";
  EXPECT_EQ(Heavy(), 1);
  EXPECT_EQ(sizeUpdateSound->plays + sizedUpInGameSound->plays, 0) << "no sound is asked for";
  EXPECT_TRUE(Named("SizeUpText").empty());
  EXPECT_EQ(progression->GetLevel(), c.expLevel);
  // The cost is worked out from the level just reached: at level 2 it is 4 × 1.35² = 7.29.
  EXPECT_FLOAT_EQ(progression->GetExpNeeded(), 4.0f * std::pow(1.35f, static_cast<float>(c.expLevel)));
  // The value stored under this key is the level, not the experience points gathered.
  EXPECT_EQ(Prefs().GetInt("HoleEXP"), c.expLevel);

  const auto growth = world.GetTrace().OfKind("growth");
  // One record even for size level 3: the levels are passed as a multiplier of a single step, not
  // as three steps.
  ASSERT_EQ(growth.size(), 1u);
  EXPECT_FLOAT_EQ(growth[0]["multiplySize"].get<float>(), static_cast<float>(c.sizeLevel));
  EXPECT_FLOAT_EQ(growth[0]["scale"].get<float>(), c.scale);
  EXPECT_FLOAT_EQ(growth[0]["speed"].get<float>(), 5.2f);
}

INSTANTIATE_TEST_SUITE_P(SizeLevels, PlayerStartSizeTest,
                         ::testing::Values(StartCase{0, 1.0f, 0.0f, 1}, StartCase{1, 1.5f, 0.5f, 2},
                                           StartCase{3, 2.5f, 1.5f, 4}));

// The step count is 1 after the start-up and is back at 1 after the tenth step, so the event comes
// with every third step after the first. Steps 2 to 10 alternate between full size and zero size
// to show that the cadence depends on the number of steps and not on growth.
TEST_F(PlayerGrowthTest, TheCameraEventComesOnTheFourthSeventhAndTenthStep) {
  Build(1);
  PassStartUp();  // step 1
  std::vector<int> after;
  for (int step = 2; step <= 10; ++step) {
    player->IncreaseScale(step % 2 == 0 ? 1.0f : 0.0f, false);
    after.push_back(*cameraEvents);
  }
  //                   2  3  4  5  6  7  8  9  10
  EXPECT_EQ(after, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
  player->CameraEvent();
  EXPECT_EQ(*cameraEvents, 4) << "CameraEvent raises it at once";
  EXPECT_EQ(player->SizeUpdatedCount(), 1) << "without touching the cadence";
}

TEST_F(PlayerGrowthTest, TwoStepsLessThanHalfASecondApartEndSmallerThanTwoFullSteps) {
  Build(0);
  PassStartUp();
  player->IncreaseScale(1.0f, false);
  Simulate(0.2);
  const float midway = HoleScale();
  ASSERT_GT(midway, 1.0f);
  ASSERT_LT(midway, 1.5f);
  player->IncreaseScale(1.0f, false);
  Simulate(1.0);
  // The second tween starts from the scale reached so far and aims 0.5 above it, so the rest of
  // the first step is lost. Had the first got to 1.2, the hole would end at 1.7 instead of 2.0.
  EXPECT_NEAR(HoleScale(), midway + 0.5f, 1e-4f);
  EXPECT_LT(HoleScale(), 2.0f);
}

TEST_F(PlayerGrowthTest, ABoughtSizeUpgradePlaysItsSoundAndRestartsTheEffectAndRaisesTheLevel) {
  Build(0);
  PassStartUp();
  int restarts = 0;
  // A restart is seen as the effect's object being deactivated; the later ActiveSelf check proves
  // it was switched on again.
  world.ObjectDeactivated.Add([&](engine::Object& o) { restarts += &o == sizeUpVfx; });
  // Drops the pulse of the start-up step, so that the count below belongs to the upgrade.
  haptics->Clear();
  player->OnUpgradeScaleClicked();
  EXPECT_EQ(sizeUpdateSound->plays, 1);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(sizeUpVfx->ActiveSelf());
  EXPECT_EQ(sizedUpInGameSound->plays, 0);
  EXPECT_TRUE(Named("SizeUpText").empty());
  EXPECT_EQ(progression->GetLevel(), 2);
  EXPECT_EQ(Heavy(), 1);
  // Longer than the half-second tween, so the scale has settled when it is read.
  Simulate(0.6);
  EXPECT_FLOAT_EQ(HoleScale(), 1.5f);
}

TEST_F(PlayerGrowthTest, AStepDuringPlaySaysSizedUpPlaysTheInGameSoundAndShakesTheCamera) {
  MakeSystems(0);
  // The callback gives access to the Player while the hole is being made, which Build does not
  // offer, so this test sets up the systems and the hole itself.
  MakeHole([&](Player& p) {
    engine::Object& cam = world.CreateObject("GameplayCamera");
    p._virtualCamera = engine::RefOf(&cam.AddComponent<engine::VirtualCamera>());
    shake = &cam.AddComponent<CameraShakeExtension>();
  });
  PassStartUp();
  controller->SetState(GameState::Gameplay);
  player->IncreaseScale(1.0f, true);

  EXPECT_EQ(sizedUpInGameSound->plays, 1);
  EXPECT_EQ(sizeUpdateSound->plays, 0) << "the bought-upgrade sound is for outside play";
  // No frame runs between the step and this check, so the shake time is still at its full value.
  EXPECT_FLOAT_EQ(shake->shakeElapsedTime, 0.5f);
  EXPECT_FLOAT_EQ(shake->shakeDuration, 0.5f);
  const auto texts = Named("SizeUpText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetComponent<engine::Label>()->Text(), "SIZED UP!");
  EXPECT_EQ(texts[0]->GetTransform().Parent(), &textAnchor->GetTransform());
  EXPECT_EQ(texts[0]->GetTransform().Position(), textAnchor->GetTransform().Position());

  player->IncreaseScale(1.0f, false);
  EXPECT_EQ(sizedUpInGameSound->plays, 2) << "during play the feedback comes without asking";
}

TEST_F(PlayerGrowthTest, WithoutAShakeExtensionTheStepLogsAndGoesOn) {
  Build(0);
  PassStartUp();
  controller->SetState(GameState::Gameplay);
  player->IncreaseScale(1.0f, true);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "CameraShakeExtension not found on the virtual camera."), 1);
  // 5.0 plus 0.2 for the start-up step and 0.2 for this one. The speed and the sound together show
  // that the missing extension did not cut the step short.
  EXPECT_FLOAT_EQ(player->Speed(), 5.4f);
  EXPECT_EQ(sizedUpInGameSound->plays, 1);
}

TEST_F(PlayerGrowthTest, OutsidePlayWithoutSoundsAStepGivesNoFeedback) {
  Build(0);
  PassStartUp();
  controller->SetState(GameState::Finishing);
  player->IncreaseScale(1.0f, false);
  EXPECT_EQ(sizeUpdateSound->plays + sizedUpInGameSound->plays, 0);
  EXPECT_TRUE(Named("SizeUpText").empty());
  // Silence must not mean that the step was skipped: the speed still rises from 5.2 to 5.4.
  EXPECT_FLOAT_EQ(player->Speed(), 5.4f);
}

TEST_F(PlayerGrowthTest, TheDevelopmentKeyGrowsTheHoleOnlyInDevMode) {
  Build(0);
  PassStartUp();
  // Holds the key for one frame, then waits out the half-second tween, so the scale read after
  // each press is final.
  const auto pressF = [&] {
    world.GetInput().SetKey(engine::Key::F, true);
    world.Step(kDt);
    world.GetInput().SetKey(engine::Key::F, false);
    Simulate(0.6);
  };
  const float before = HoleScale();
  pressF();
  EXPECT_FLOAT_EQ(HoleScale(), before);
  world.SetDevMode(true);
  pressF();
  EXPECT_FLOAT_EQ(HoleScale(), 1.5f);
  // The total covers both presses, so the one made outside dev mode played nothing.
  EXPECT_EQ(sizeUpdateSound->plays, 1);
}

// The cases fit 2 × level kept between 2 and 16: levels 0 and 1 both give 2, level 5 gives 10, and
// level 12 gives 16 rather than 24.
struct SpeedVfxCase {
  int sizeLevel;
  float expected;
};

class PlayerSpeedVfxTest : public PlayerGrowthTest, public ::testing::WithParamInterface<SpeedVfxCase> {};

TEST_P(PlayerSpeedVfxTest, TheSpeedEffectIsSizedToTheSizeLevelInTheGroundPlane) {
  Build(GetParam().sizeLevel);
  int restarts = 0;
  // Registered after Build and before the upgrade, so setting up the hole does not add to the
  // count.
  world.ObjectDeactivated.Add([&](engine::Object& o) { restarts += &o == speedVfx; });
  const float speed = player->Speed();
  player->UpgradeSpeed();
  EXPECT_EQ(speedVfx->GetTransform().LocalScale(), glm::vec3(GetParam().expected, 1.0f, GetParam().expected));
  EXPECT_EQ(speedUpdateSound->plays, 1);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(speedVfx->ActiveSelf());
  EXPECT_FLOAT_EQ(player->Speed(), speed) << "the speed itself changes at TimeStarted";
}

INSTANTIATE_TEST_SUITE_P(SizeLevels, PlayerSpeedVfxTest,
                         ::testing::Values(SpeedVfxCase{0, 2.0f}, SpeedVfxCase{1, 2.0f}, SpeedVfxCase{5, 10.0f},
                                           SpeedVfxCase{12, 16.0f}));

}  // namespace
}  // namespace hole_test
