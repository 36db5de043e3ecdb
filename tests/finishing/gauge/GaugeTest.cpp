// The reward gauge: zones and amounts, the sweep, the decline text's fade, and the ad path
// through the recording SDK and the job queue.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "finishing/gauge/CircularGaugeController.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

// Folds an angle into the range above -180 up to 180. fmod leaves a value between -360 and 360
// with the sign of the input, so one correction is enough: 270 becomes -90, -200 becomes 160, and
// -180 becomes 180.
float SignedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// Puts a needle, three labels and the gauge on one panel and records what the gauge reports:
// amounts from watched ads in watched, declined ones in skipped.
class GaugeTest : public testing_support::AdsFixture {
 protected:
  GaugeTest() {
    world.Build([&] {
      engine::Object& panel = world.CreateObject("RewardPanel");
      needle = &world.CreateObject("Needle", &panel.GetTransform());
      possible = &world.CreateObject("Possible", &panel.GetTransform()).AddComponent<engine::Label>();
      guaranteed = &world.CreateObject("Guaranteed", &panel.GetTransform()).AddComponent<engine::Label>();
      skip = &world.CreateObject("NoThanks", &panel.GetTransform()).AddComponent<engine::Label>();
      gauge = &panel.AddComponent<CircularGaugeController>();
      gauge->handle = needle->SelfRef();
      gauge->_possibleReward = engine::RefOf(possible);
      gauge->_guaranteedReward = engine::RefOf(guaranteed);
      gauge->_skipReward = engine::RefOf(skip);
    });
    gauge->OnCoinRewardWatch.Add([this](std::int32_t v) { watched.push_back(v); });
    gauge->OnRewardSkipped.Add([this](std::int32_t v) { skipped.push_back(v); });
  }

  /// An ads manager with a loaded rewarded ad.
  void ReadyAd() {
    StartManager();
    // The load is simulated by hand; a test that only starts the manager has no ad to show.
    sdk->LastRewarded()->SimulateLoaded();
  }

  // Folded because the engine may give the left end of the scale as 270 instead of -90.
  float NeedleAngle() const { return SignedAngle(needle->GetTransform().EulerAngles().z); }
  // The fade group is dereferenced unchecked, so call this only after StartRewardGauge, which adds
  // a missing one.
  float SkipAlpha() const { return skip->GetObject().GetComponent<engine::FadeGroup>()->alpha; }

  engine::Object* needle = nullptr;
  engine::Label* possible = nullptr;
  engine::Label* guaranteed = nullptr;
  engine::Label* skip = nullptr;
  CircularGaugeController* gauge = nullptr;
  std::vector<std::int32_t> watched;
  std::vector<std::int32_t> skipped;
};

// The factors are 3 below 20, 2.5 up to 40, 2 up to 60, 1.8 up to 80 and 1.5 above. The product is
// cut, not rounded: 33 x 2.5 = 82.5 gives 82 and 33 x 1.8 = 59.4 gives 59.
TEST(GaugeZones, AmountsAreTheRewardTimesTheZoneTruncated) {
  struct Case {
    std::int32_t reward;
    float value;
    std::optional<std::int32_t> expected;
  };
  for (const Case& c : {Case{150, 10.0f, 450}, Case{150, 50.0f, 300}, Case{150, 70.0f, 270}, Case{150, 90.0f, 225},
                        Case{33, 30.0f, 82}, Case{33, 70.0f, 59}, Case{150, 0.0f, 450}, Case{150, 100.0f, 225},
                        Case{150, 19.99f, 450}, Case{150, 20.01f, 375}, Case{0, 50.0f, 0},
                        // On a zone limit the shown amount stays as it was.
                        Case{150, 20.0f, std::nullopt}, Case{150, 40.0f, std::nullopt}, Case{150, 60.0f, std::nullopt},
                        Case{150, 80.0f, std::nullopt}})
    EXPECT_EQ(CircularGaugeController::RewardAt(c.reward, c.value), c.expected) << c.reward << " at " << c.value;
}

// The scale 0 to 100 maps linearly onto -90 to 90 degrees, 1.8 degrees a unit: 20 gives -90 + 36 =
// -54. Values outside are held at the nearer end, so 130 gives 90.
TEST_F(GaugeTest, ValuesMapOntoTheHalfCircleAndClampOutsideTheScale) {
  for (auto [value, angle] : {std::pair{0.0f, -90.0f},
                              {20.0f, -54.0f},
                              {50.0f, 0.0f},
                              {80.0f, 54.0f},
                              {100.0f, 90.0f},
                              {-10.0f, -90.0f},
                              {130.0f, 90.0f}})
    EXPECT_NEAR(gauge->MapValueToRotation(value), angle, 1e-4f) << value;
}

// The needle starts at the top of the scale and takes 5 s each way, 20 units a second. The half
// unit of tolerance leaves room for the frame in which a sample falls.
TEST_F(GaugeTest, StartShowsThePlainRewardAndTheNeedleSweepsDownAndBack) {
  gauge->StartRewardGauge(150);
  EXPECT_EQ(guaranteed->Text(), "+ 150");
  EXPECT_EQ(gauge->GuaranteedReward(), 150);
  EXPECT_NEAR(gauge->currentValue, 100.0f, 1e-4f);
  EXPECT_NEAR(NeedleAngle(), 90.0f, 0.01f);

  Simulate(2.5);
  EXPECT_NEAR(gauge->currentValue, 50.0f, 0.5f);
  EXPECT_NEAR(NeedleAngle(), 0.0f, 1.0f);
  Simulate(2.5);
  EXPECT_NEAR(gauge->currentValue, 0.0f, 0.5f);
  EXPECT_NEAR(NeedleAngle(), -90.0f, 1.0f);
  Simulate(2.5);
  EXPECT_NEAR(gauge->currentValue, 50.0f, 0.5f) << "swings back";
  Simulate(2.5);
  EXPECT_NEAR(gauge->currentValue, 100.0f, 0.5f);
  // 11 s after the start, one second into the second way down: 100 - 20 = 80.
  Simulate(1.0);
  EXPECT_NEAR(gauge->currentValue, 80.0f, 0.5f) << "and down again";
}

TEST_F(GaugeTest, TheShownAmountFollowsTheZoneUnderTheNeedle) {
  gauge->StartRewardGauge(150);
  struct Case {
    double at;  // seconds after the start; the needle runs 20 value units a second
    const char* shown;
  };
  double now = 0.0;
  // Each sample lies in the middle of a zone, ten units from its limits, so a small timing error
  // cannot change the amount. At 0.5 s the value is 90 and 150 x 1.5 = 225; at 3.5 s it is 30 and
  // 150 x 2.5 = 375.
  for (const Case& c : {Case{0.5, "225"}, Case{1.5, "270"}, Case{2.5, "300"}, Case{3.5, "375"}, Case{4.5, "450"}}) {
    // The case times count from the start, so only the remainder since the last case is simulated.
    Simulate(c.at - now);
    now = c.at;
    EXPECT_EQ(possible->Text(), c.shown) << "value " << gauge->currentValue;
    EXPECT_EQ(gauge->RewardToReceive(), CircularGaugeController::RewardAt(150, gauge->currentValue));
  }
}

// The alpha is (t - 3) / 6, held between 0 and 1. At 6 s that is 0.5, at 8.9 s about 0.98, and
// from 9 s on it is 1.
TEST_F(GaugeTest, TheDeclineTextIsHiddenForThreeSecondsThenFadesInOverSix) {
  gauge->StartRewardGauge(10);
  ASSERT_NE(skip->GetObject().GetComponent<engine::FadeGroup>(), nullptr) << "added when missing";
  EXPECT_EQ(SkipAlpha(), 0.0f);
  Simulate(2.9);
  EXPECT_EQ(SkipAlpha(), 0.0f);
  Simulate(3.1);  // 6 s in: half-way
  EXPECT_NEAR(SkipAlpha(), 0.5f, 0.02f);
  Simulate(2.9);
  EXPECT_LT(SkipAlpha(), 1.0f);
  Simulate(0.2);
  EXPECT_EQ(SkipAlpha(), 1.0f);
}

TEST_F(GaugeTest, TheDeclineTextUsesItsOwnFadeGroupWhenItHasOne) {
  // Added before the start, so the gauge must find this group and set its alpha to zero at once.
  auto& group = skip->GetObject().AddComponent<engine::FadeGroup>();
  gauge->StartRewardGauge(10);
  EXPECT_EQ(&group, skip->GetObject().GetComponent<engine::FadeGroup>());
  EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(GaugeTest, AWatchedAdReportsTheAmountFrozenWhenTheButtonWasPressed) {
  ReadyAd();
  gauge->StartRewardGauge(150);
  // 4.25 s at 20 units a second moves the needle from 100 down by 85.
  Simulate(4.25);  // value 15: x3
  gauge->OnShowRewardedClicked();
  EXPECT_TRUE(gauge->stopMovement);
  const float frozen = gauge->currentValue;
  EXPECT_EQ(possible->Text(), "450");
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Finish_Coins"), 1);
  ASSERT_EQ(sdk->LastRewarded()->ShowCount(), 1);

  Simulate(3.0);
  EXPECT_EQ(gauge->currentValue, frozen) << "the needle stays stopped";
  EXPECT_EQ(possible->Text(), "450");

  // The SDK callback only puts a job into the queue. The payout event is raised when the next
  // frame drains it, so listeners run on the main thread.
  sdk->LastRewarded()->SimulateReward();
  EXPECT_TRUE(watched.empty()) << "raised on the main thread's next drain, not in the SDK callback";
  EXPECT_EQ(queue->PendingCount(), 1u);
  Frames(1);
  EXPECT_EQ(watched, std::vector<std::int32_t>{450});
  EXPECT_TRUE(skipped.empty());
  EXPECT_EQ(Analytics().CountAd("RewardReceived", "RewardedVideo"), 1);
  const auto events = AdEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(std::get<3>(events.back()), "Finish_Coins");
}

// Pressing without an ad still logs the click and stops the needle, but it does not count as a
// decision: nothing is paid, and declining afterwards reports the plain 150.
TEST_F(GaugeTest, WithoutAReadyAdTheNeedleStopsAndDecliningStillPays) {
  StartManager();  // nothing loaded
  gauge->StartRewardGauge(150);
  Simulate(1.0);
  gauge->OnShowRewardedClicked();
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Finish_Coins"), 1);
  EXPECT_TRUE(gauge->stopMovement);
  Simulate(1.0);
  EXPECT_TRUE(watched.empty());
  gauge->OnSkipClicked();
  EXPECT_EQ(skipped, std::vector<std::int32_t>{150});
}

TEST_F(GaugeTest, AnAdClosedEarlyReportsNothingAndTheButtonAsksForAnotherAd) {
  ReadyAd();
  gauge->StartRewardGauge(40);
  Simulate(1.0);
  gauge->OnShowRewardedClicked();
  // Closed without a reward first, so the gauge stays undecided and accepts another press.
  sdk->LastRewarded()->SimulateClosed();
  Frames(2);
  EXPECT_TRUE(watched.empty());
  sdk->LastRewarded()->SimulateLoaded();
  gauge->OnShowRewardedClicked();
  // LastRewarded() now gives the following ad with a count of its own, hence 1 although two ads
  // were shown.
  EXPECT_EQ(sdk->LastRewarded()->ShowCount(), 1) << "the next ad is shown";
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Finish_Coins"), 2);
  sdk->LastRewarded()->SimulateReward();
  Frames(1);
  // After 1 s the needle stands near 80, a zone limit where the factor may be 1.8 or 1.5, so the
  // expected amount is read from the gauge.
  EXPECT_EQ(watched, std::vector<std::int32_t>{gauge->RewardToReceive()});
}

TEST_F(GaugeTest, DecliningTwiceReportsThePlainAmountOnceAndDisablesTheAdButton) {
  ReadyAd();
  gauge->StartRewardGauge(150);
  Simulate(1.0);
  gauge->OnSkipClicked();
  gauge->OnSkipClicked();
  EXPECT_EQ(skipped, std::vector<std::int32_t>{150});
  EXPECT_EQ(Analytics().CountDesign("Finish_Coins_Skipped"), 1);
  EXPECT_TRUE(gauge->RewardDeclined());

  // Once declined, the ad button has no effect at all: no ad, no analytics event, and the needle
  // is not stopped.
  gauge->OnShowRewardedClicked();
  EXPECT_EQ(sdk->LastRewarded()->ShowCount(), 0);
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Finish_Coins"), 0);
  EXPECT_FALSE(gauge->stopMovement);
}

// After the multiplied reward was reported the gauge is done: neither a decline nor a second
// ad may pay the player again while the panel is still open.
TEST_F(GaugeTest, AfterAWatchedRewardNoButtonPaysAgain) {
  ReadyAd();
  gauge->StartRewardGauge(100);
  Simulate(0.5);
  gauge->OnShowRewardedClicked();
  sdk->LastRewarded()->SimulateReward();
  sdk->LastRewarded()->SimulateClosed();
  Frames(1);
  ASSERT_EQ(watched.size(), 1u);

  gauge->OnSkipClicked();
  sdk->LastRewarded()->SimulateLoaded();
  gauge->OnShowRewardedClicked();
  // Calls the reward handler directly, past the button, so the handler itself must refuse a second
  // payout.
  gauge->OnRewardedWatched();
  Frames(2);
  EXPECT_EQ(watched.size(), 1u);
  EXPECT_TRUE(skipped.empty());
  // This is the ad loaded after the payout, which the button must not show.
  EXPECT_EQ(sdk->LastRewarded()->ShowCount(), 0);
}

// The reward is already queued but not yet drained when the player declines. The first decision
// made on the main thread counts, so the queued job must find the gauge declined and report
// nothing.
TEST_F(GaugeTest, ADeclineBeforeTheQueuedRewardRunsWinsAndTheRewardIsDropped) {
  ReadyAd();
  gauge->StartRewardGauge(100);
  gauge->OnShowRewardedClicked();
  sdk->LastRewarded()->SimulateReward();
  gauge->OnSkipClicked();
  Frames(1);
  EXPECT_EQ(skipped, std::vector<std::int32_t>{100});
  EXPECT_TRUE(watched.empty());
}

// The ad outlives the panel here. Its late reward may still queue a job, but the job must find the
// gauge gone, and the queue must end up empty.
TEST_F(GaugeTest, ARewardArrivingAfterTheGaugeWentDoesNothing) {
  ReadyAd();
  gauge->StartRewardGauge(100);
  gauge->OnShowRewardedClicked();
  world.Destroy(gauge->GetObject());
  Frames(1);
  sdk->LastRewarded()->SimulateReward();
  Frames(1);
  EXPECT_TRUE(watched.empty());
  EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST_F(GaugeTest, ToggleMovementStopsTheNeedleWhereItIs) {
  gauge->StartRewardGauge(150);
  Simulate(1.0);
  gauge->ToggleMovement();
  // The snapshot is taken a frame after the toggle, when value and label have settled.
  Frames(1);
  const float value = gauge->currentValue;
  const std::string shown = possible->Text();
  Simulate(2.0);
  EXPECT_EQ(gauge->currentValue, value);
  EXPECT_EQ(possible->Text(), shown);
}

TEST_F(GaugeTest, AScaleWithoutTwoEndsIsReportedAtTheStart) {
  // With both ends at 50 the scale has no length, so a value has no defined place between them.
  gauge->minValue = gauge->maxValue = 50.0f;
  gauge->StartRewardGauge(10);
  bool logged = false;
  // The log is read without running a frame, so StartRewardGauge itself must write the line.
  for (const auto& l : Log().Lines()) logged |= l.text.find("CircularGaugeController: minValue equals maxValue") == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
