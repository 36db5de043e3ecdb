// Tapping the time scale up, its decay and display, and the medium haptic of each tap.
#include <string>

#include "tests/finishing/scene/FinishingStateFixture.h"

namespace finishing_test {
namespace {

// With both catchers off no model is squeezed by landing, so the scene stays open for tapping
// until a test squeezes by hand or the safety finisher steps in.
class FinishingStateSpeedTest : public FinishingStateFixture {
 protected:
  void SetUp() override {
    MakeScene();
    CatchNothing();
  }
  int MediumHaptics() const { return haptics->Count(engine::HapticType::Medium); }
};

TEST_F(FinishingStateSpeedTest, FortyTapsStopAtTheMaximumAndTheScaleFallsBackAtAThirdPerGameSecond) {
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 20}});
  // A tap adds 0.1, so 30 taps lead from 1.0 to 4.0. The other ten must be absorbed by the
  // maximum, yet they still give their haptic, hence 40 below.
  for (int i = 0; i < 40; ++i) state->OnSpeedUpButtonClicked();
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 4.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(speedTitle->Text(), "4.0X");
  EXPECT_FLOAT_EQ(tapAnimator->speed, 1.0f);
  EXPECT_EQ(MediumHaptics(), 40);

  // One game second at 4x: the scale loses a third.
  const double start = world.GetTime().time;
  while (world.GetTime().time - start < 1.0 - 1e-9) Frames(1);
  // 4 - 0.333 = 3.667, which the title shows as 3.7X. The tolerance allows for the loop above
  // stopping on a whole frame.
  EXPECT_NEAR(world.GetTime().timeScale, 4.0f - 1.0f / 3.0f, 0.02f);
  EXPECT_NEAR(slider->Value(), world.GetTime().timeScale / 4.0f, 1e-6f);
  EXPECT_EQ(speedTitle->Text(), "3.7X");

  // The decay to 1x takes longer than the safety finisher's delay: an occasional squeeze
  // keeps the scene going.
  for (int frame = 1; world.GetTime().time - start < 10.0; ++frame) {
    // Falling from 4 to 1 at a third per game second takes 9 seconds, so running to 10 leaves a
    // margin. front() needs a live model, which is why the test starts with as many as twenty
    // apples.
    if (frame % 30 == 0) state->SqueezeSingleObject(*Models().front());
    Frames(1);
  }
  ASSERT_NE(state->CurrentState(), FinishingStateType::Finished) << "the safety finisher came too early";
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  EXPECT_EQ(speedTitle->Text(), "1.0X");
  // The slider shows the scale as a share of the maximum: 1 / 4 = 0.25, so it does not return to
  // zero at normal speed.
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(FinishingStateSpeedTest, TheMaximumComesFromTheEditorValue) {
  // Set after the scene was created, so this also shows that the state does not fix its maximum at
  // creation.
  state->_maxSpeedModifier = 2.0f;
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 1}});
  for (int i = 0; i < 40; ++i) state->OnSpeedUpButtonClicked();
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 2.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(speedTitle->Text(), "2.0X");
}

TEST_F(FinishingStateSpeedTest, TapsOnlyWorkWhileDroppingOrSqueezing) {
  // Before the activation.
  state->OnSpeedUpButtonClicked();
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  EXPECT_EQ(MediumHaptics(), 0);

  // An empty collection still opens the scene for a moment: a tap works right after the
  // activation, and the state finishes by itself within the second simulated below.
  state->Activate({});
  state->OnSpeedUpButtonClicked();
  EXPECT_NEAR(world.GetTime().timeScale, 1.1f, 1e-5f);
  EXPECT_EQ(MediumHaptics(), 1);

  Simulate(1.0);
  ASSERT_EQ(state->CurrentState(), FinishingStateType::Finished);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  // Kept to compare with later, since a refused tap must leave the display alone as well as the
  // scale.
  const std::string title = speedTitle->Text();
  for (int i = 0; i < 5; ++i) state->OnSpeedUpButtonClicked();
  Frames(3);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  EXPECT_EQ(MediumHaptics(), 1);
  EXPECT_EQ(speedTitle->Text(), title);
}

TEST_F(FinishingStateSpeedTest, TheEndPutsTheTimeScaleBackToOneEvenWhileSpedUp) {
  ActivateAndRunToFirstDrop({{CollectableType::Pizza, 1}});
  // Twenty taps of 0.1 bring the scale to about 3, clearly above normal, so the reset below cannot
  // pass by accident.
  for (int i = 0; i < 20; ++i) state->OnSpeedUpButtonClicked();
  ASSERT_GT(world.GetTime().timeScale, 2.0f);
  // This is the last model, so the scene ends inside this call. No frame runs before the checks,
  // which means the reset cannot wait for the next update.
  state->SqueezeSingleObject(*Models().front());
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
}

TEST_F(FinishingStateSpeedTest, ASpedUpSceneReachesTheSafetyFinisherSoonerInRealTime) {
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 1}});
  // One more frame lets the state move on to Executing after its single model has dropped.
  Frames(1);
  ASSERT_EQ(state->CurrentState(), FinishingStateType::Executing);
  const double realStart = world.GetTime().realtimeSinceStartup;
  ASSERT_TRUE(RunUntil([&] { return state->CurrentState() == FinishingStateType::Finished; },
                       FinishingState::kSafetyFinishDelay * 2.0, "the finishing scene to finish",
                       [&] {
                         // Repeated taps hold the scale up against its decay. The safety delay
                         // counts game time, so at more than twice the speed it passes in less
                         // than half of the real time.
                         for (int i = 0; i < 3; ++i) state->OnSpeedUpButtonClicked();
                       }));
  EXPECT_LT(world.GetTime().realtimeSinceStartup - realStart, FinishingState::kSafetyFinishDelay / 2.0);
}

}  // namespace
}  // namespace finishing_test
