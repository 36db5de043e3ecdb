/*
 * Runs the countdown timer and the HUD's level text inside a simulated world. The fixture ties one
 * timer to a label and counts completions, so each timer test sets a value, switches the timer on,
 * lets simulated time pass or deducts, then reads value, label and count.
 */
#include "lib/ui/GameTimer.h"

#include <gtest/gtest.h>

#include "lib/ui/HUD.h"
#include "tests/support/WorldFixture.h"

namespace {

class GameTimerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    auto& o = world.CreateObject("Timer");
    label = &o.AddComponent<engine::Label>();
    timer = &o.AddComponent<Taloro::UI::GameTimer>();
    timer->_timerText = engine::RefOf(label);
    timer->_timerPrefix = "T ";
    timer->_timerSuffix = "s";
    timer->OnCompleteEvent = [this] { ++completed; };
  }
  Taloro::UI::GameTimer* timer = nullptr;
  engine::Label* label = nullptr;
  int completed = 0;
};

TEST_F(GameTimerTest, CountsDownOnlyWhileActiveAndCompletesOnce) {
  timer->SetTimer(1.0f);
  EXPECT_EQ(label->Text(), "T 1.0s");
  Simulate(0.5);
  // Half a second has passed, but SetTimer alone does not start the countdown.
  EXPECT_FLOAT_EQ(timer->GetValue(), 1.0f);
  timer->SetTimerActive(true);
  Simulate(0.5);
  EXPECT_NEAR(timer->GetValue(), 0.5f, 1e-4);
  EXPECT_EQ(label->Text(), "T 0.5s");
  // One second overshoots the 0.5 left. The frames after expiry must not raise the count again.
  Simulate(1.0);
  EXPECT_EQ(completed, 1);
  EXPECT_LE(timer->GetValue(), 0.0f);
}

TEST_F(GameTimerTest, DeductingMoreThanIsLeftStopsAtZeroAndCompletesOnce) {
  timer->SetTimer(2.0f);
  timer->SetTimerActive(true);
  timer->DeductTimer(5.0f);
  // Exactly zero, not 2 - 5 = -3, because a deduction is clamped.
  EXPECT_EQ(timer->GetValue(), 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(label->Text(), "T 2.0s") << "deducting does not refresh the label";
  Simulate(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(GameTimerTest, HudShowsTheProgressionLevel) {
  using Taloro::Components::Progression::LevelProgression;
  auto& lp = world.CreateObject("LP").AddComponent<LevelProgression>();
  lp._currentData = Taloro::Components::Progression::GameData("Level", "G", "", "", 2, 5);
  Prefs().SetInt("GTAL", 7);
  auto& o = world.CreateObject("HUD");
  auto& text = o.AddComponent<engine::Label>();
  auto& hud = o.AddComponent<Taloro::UI::HUD>();
  hud._levelProgression = engine::RefOf(&lp);
  hud._levelText = engine::RefOf(&text);
  Frames(1);
  // The 7 comes from the stored preference, not from the 2 or 5 in the GameData.
  EXPECT_EQ(text.Text(), "Level : 7");
}

}  // namespace
