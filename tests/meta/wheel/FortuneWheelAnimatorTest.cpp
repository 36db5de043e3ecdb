/*
 * Runs the light patterns of FortuneWheelAnimator on a bare wheel of probe lights and checks which
 * lights are on at chosen moments. Each test builds the lights with Make, sets counts and speeds,
 * starts a pattern and then advances game time. On and InnerOn read the state of the moment, while
 * the probes count turn-ons, which also catches steps between two looks.
 */
#include "meta/wheel/FortuneWheelAnimator.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

namespace {

// Counts how often its light came on.
class LightProbe : public engine::Component {
 public:
  void OnEnable() override { ++onCount; }
  int onCount = 0;
};

class FortuneWheelAnimatorTest : public testing_support::WorldFixture {
 protected:
  void Make(int outer, int inner = 2) {
    world.Build([&] {
      engine::Object& root = world.CreateObject("Wheel");
      animator = &root.AddComponent<FortuneWheelAnimator>();
      for (int i = 0; i < outer + inner; ++i) {
        engine::Object& light = world.CreateObject("Light", &root.GetTransform());
        // Outer lights come first, so probes[k] belongs to outer light k and probes.back() to the
        // last inner one.
        probes.push_back(&light.AddComponent<LightProbe>());
        (i < outer ? animator->_outerLights : animator->_innerLights).push_back(light.SelfRef());
      }
    });
    // Whatever started or lit up during the build is dropped, so a test counts only the turn-ons
    // of its own pattern.
    animator->CancelAllAnimations();
    for (auto* p : probes) p->onCount = 0;
    outerCount = outer;
  }
  std::set<int> On() const {
    std::set<int> on;
    for (int k = 0; k < outerCount; ++k)
      if (animator->_outerLights[static_cast<std::size_t>(k)]->ActiveSelf()) on.insert(k);
    return on;
  }
  bool InnerOn() const { return animator->_innerLights.front()->ActiveSelf(); }
  int OuterTurnOns() const {
    int n = 0;
    for (int k = 0; k < outerCount; ++k) n += probes[static_cast<std::size_t>(k)]->onCount;
    return n;
  }
  FortuneWheelAnimator* animator = nullptr;
  std::vector<LightProbe*> probes;
  int outerCount = 0;
};

TEST_F(FortuneWheelAnimatorTest, TheNormalWinChasesTwoLapsOfTwelveLightsInTwoSeconds) {
  Make(12);
  animator->_spinCount = 2;
  animator->_spinSpeed = 12;
  animator->_delayAfterSpin = 5;
  animator->_flashCount = 0;
  animator->PlayNormalWin();
  // 24 steps at 12 per second take 2 s. At 1.95 s step 23, counted from 0, is showing, and 23 mod
  // 12 is light 11. At 2.05 s the chase is over and the 5 s delay keeps the lights dark.
  Simulate(1.95);
  EXPECT_EQ(On(), (std::set<int>{11})) << "the last step of the second lap";
  Simulate(0.1);
  EXPECT_EQ(OuterTurnOns(), 24);
  EXPECT_TRUE(On().empty());
}

TEST_F(FortuneWheelAnimatorTest, AFractionalFlashCountRoundsUpAndEndsWithTheLightsOn) {
  Make(4);
  animator->_spinCount = 0;
  animator->_delayAfterSpin = 0;
  animator->_flashCount = 2.5f;
  animator->_flashSpeed = 10;
  animator->PlayNormalWin();
  Simulate(2.0);
  EXPECT_EQ(probes.back()->onCount, 3) << "an inner light: on, off, on, off, on";
  EXPECT_EQ(On(), (std::set<int>{0, 1, 2, 3}));
  EXPECT_TRUE(InnerOn());
}

TEST_F(FortuneWheelAnimatorTest, TheJackpotWithFiveLightsRunsTheWorkedExample) {
  Make(5);
  animator->_cycleCount = 1;
  animator->_cycleSpinSpeed = 10;
  animator->_cycleDelayAfterSpin = 0.3f;
  animator->_cycleFlashCount = 1;
  animator->_cycleFlashSpeed = 10;
  std::vector<std::set<int>> seen;
  animator->PlayJackpot();
  for (int frame = 0; frame < 300; ++frame) {
    // A set is stored only when it differs from the last one, starting before the first frame, so
    // {0, 4} must be lit by the Play call itself.
    if (seen.empty() || seen.back() != On()) seen.push_back(On());
    Frames(1);
  }
  // Steps that leave the same lights on read as one.
  const std::vector<std::set<int>> expected = {
      {0, 4},          {1, 3},    {2},          {1, 2, 3},       // converge, spread
      {0, 1, 2, 3},    {1, 2, 3}, {2, 3},       {3},       {4},  // forward chase
      {3, 4},          {2, 3, 4}, {1, 2, 3, 4},                  // back chase
      {0, 1, 2, 3, 4}, {}};                                      // flash, then all off
  EXPECT_EQ(seen, expected);
}

TEST_F(FortuneWheelAnimatorTest, TheSpreadOfSixteenLightsLeavesOneToFifteenOn) {
  Make(16);
  animator->_cycleSpinSpeed = 20;
  animator->_cycleDelayAfterSpin = 1.0f;
  animator->PlayJackpot();
  // 17 steps at 20 per second end at 0.85 s, and 1.35 s lies before the delay's end at 1.85 s.
  // Seven lights each way from light 8 reach 1 and 15, so light 0 stays dark.
  Simulate((9 + 8) / 20.0 + 0.5);  // converge (H + 1 steps) and spread (H steps), then inside the delay
  std::set<int> expected;
  for (int k = 1; k <= 15; ++k) expected.insert(k);
  EXPECT_EQ(On(), expected);
}

TEST_F(FortuneWheelAnimatorTest, TheIdleBlinkAlternatesOddAndEvenAndABigWinStopsIt) {
  Make(6);
  animator->_lightsOnDuration = 0.5f;
  animator->_lightsOffDuration = 0.25f;
  animator->PlayInactiveAnimation();
  EXPECT_EQ(On(), (std::set<int>{1, 3, 5}));
  // The odd lights go out at 0.5 s and the even ones come on at 0.75 s: 0.6 s falls in the gap,
  // 0.85 s after it.
  Simulate(0.6);
  EXPECT_TRUE(On().empty());
  Simulate(0.25);
  EXPECT_EQ(On(), (std::set<int>{0, 2, 4}));
  EXPECT_FALSE(InnerOn());
  animator->PlayBigWin();
  EXPECT_TRUE(On().empty());
  Simulate(2.0);
  EXPECT_TRUE(On().empty()) << "the blinking stopped";
}

TEST_F(FortuneWheelAnimatorTest, WinPatternsWithoutOuterLightsShowNothing) {
  Make(0);
  animator->PlayJackpot();
  animator->PlayNormalWin();
  Simulate(3.0);
  // Without outer lights On would be empty in any case, so the inner lights carry the check.
  EXPECT_FALSE(InnerOn());
}

}  // namespace
