// Showing ads: availability, the game-clock stamp, the reward callback and its placement,
// timed interstitials, the debug test-suite button.
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/session/DebugPass.h"
#include "engine/ui/DebugGui.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A quarter has an exact binary form, so four frames of 0.25 add up to exactly 1.0. This lets the
// tests check a delay at the very frame it runs out, with no tolerance.
class AdsManagerShowTest : public testing_support::AdsFixture {
 protected:
  /// Frames of a quarter second keep the game clock exact.
  void Quarters(int n) { world.RunFrames(n, 0.25f); }
  // The clock is a double while the manager's stamp is a float, so the tests cast this value
  // before comparing the two.
  double Clock() const { return world.GetTime().time; }
  // Counts the rewards reported to analytics. Whether a completion callback ran is tracked
  // separately, since either could happen without the other.
  int Rewards() { return Analytics().CountAd("RewardReceived", "RewardedVideo"); }
};

TEST_F(AdsManagerShowTest, ShowRewardedOnAnUnavailableAdChangesNothing) {
  AdsManager& manager = StartManager();
  // Moves the clock away from zero, so that a stamp written by mistake would differ from the
  // untouched 0 checked below.
  Quarters(4);
  int completed = 0;
  AdsManager::ShowRewarded([&] { ++completed; }, "Revive");
  auto ad = sdk->LastRewarded();
  EXPECT_EQ(ad->ShowCount(), 0);
  ad->SimulateReward();  // the SDK has no callback of ours to call
  Frames(1);
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), 0.0f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Rewards(), 0);
}

TEST_F(AdsManagerShowTest, ShowRewardedOnAReadyAdStampsTheGameClockOfTheCallEvenWithoutAReward) {
  AdsManager& manager = StartManager();
  auto ad = sdk->LastRewarded();
  ad->SimulateLoaded();
  Quarters(5);
  // Read just before the call with no frame in between, so the stamp must equal it.
  const double shownAt = Clock();
  int completed = 0;
  AdsManager::ShowRewarded([&] { ++completed; }, "Revive");
  EXPECT_EQ(ad->ShowCount(), 1);
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), static_cast<float>(shownAt));
  EXPECT_FALSE(AdsManager::IsRewardedAvailable()) << "a shown ad is not shown twice";
  // A second passes before the ad opens and closes. If either handler wrote the stamp again, it
  // would be off by 1.0 in the last check.
  Quarters(4);
  ad->SimulateOpening();
  ad->SimulateClosed();  // closed early: no reward
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Rewards(), 0);
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), static_cast<float>(shownAt)) << "the stamp is the call's";
}

TEST_F(AdsManagerShowTest, TheRewardReportsItsPlacementBeforeOnCompleteRuns) {
  struct Case {
    const char* placement;  // nullptr: left out
    const char* reported;
  };
  StartManager();
  // A placement that is left out is reported just like an empty one, as an empty string.
  for (const Case& c :
       {Case{"Revive", "Revive"}, Case{"Upgrade_Speed", "Upgrade_Speed"}, Case{"", ""}, Case{nullptr, ""}}) {
    auto ad = sdk->LastRewarded();
    ad->SimulateLoaded();
    // Cleared after the load, because loading a rewarded ad reports an event of its own.
    Analytics().Clear();
    std::vector<AdEvent> seenByOnComplete;
    // Copies the events at the moment the callback runs. If the reward were reported only
    // afterwards, the copy would be empty and the check below would fail.
    auto onComplete = [&] { seenByOnComplete = AdEvents(); };
    if (c.placement)
      AdsManager::ShowRewarded(onComplete, c.placement);
    else
      AdsManager::ShowRewarded(onComplete);
    ad->SimulateReward();
    EXPECT_THAT(seenByOnComplete, ElementsAre(AdEvent{"RewardReceived", "RewardedVideo", "admob", c.reported}))
        << (c.placement ? c.placement : "(none)");
    ad->SimulateClosed();  // requests the next one
  }
}

TEST_F(AdsManagerShowTest, OnCompleteRunsAtMostOnceAndAnEmptyOneIsFine) {
  StartManager();
  auto ad = sdk->LastRewarded();
  ad->SimulateLoaded();
  int completed = 0;
  AdsManager::ShowRewarded([&] { ++completed; }, "Revive");
  ad->SimulateReward();
  // The second reward for the same show must change neither count: the callback and the analytics
  // event are both spent by the first.
  ad->SimulateReward();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Rewards(), 1);

  ad->SimulateClosed();
  sdk->LastRewarded()->SimulateLoaded();
  // With an empty callback the reward still has to be reported, which takes the count from 1 to 2.
  AdsManager::ShowRewarded({}, "Fortune_Wheel");
  sdk->LastRewarded()->SimulateReward();
  EXPECT_EQ(Rewards(), 2);
}

TEST_F(AdsManagerShowTest, ALaterShowThatFindsNoAdDoesNotTakeOverThePendingReward) {
  StartManager();
  auto ad = sdk->LastRewarded();
  ad->SimulateLoaded();
  std::vector<std::string> completed;
  AdsManager::ShowRewarded([&] { completed.push_back("revive"); }, "Revive");
  // The first show has used the ad up, so this call finds none ready. It must leave the waiting
  // callback and placement alone, or the reward below would be paid as "Finish_Coins".
  AdsManager::ShowRewarded([&] { completed.push_back("coins"); }, "Finish_Coins");  // nothing to show
  EXPECT_EQ(ad->ShowCount(), 1);
  ad->SimulateReward();
  EXPECT_THAT(completed, ElementsAre("revive"));
  // The reward is the last event recorded, and it carries the placement of the call that really
  // showed the ad.
  EXPECT_EQ(Analytics().Events().back().placement, "Revive");
}

TEST_F(AdsManagerShowTest, ConcurrencyARewardFromAnotherThreadReachesGameStateOnlyThroughTheJobQueue) {
  StartManager();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> gameState;
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread::id> completedOn;
  for (int show = 1; show <= 3; ++show) {
    auto ad = sdk->LastRewarded();
    ad->SimulateLoaded();
    // show is captured by value because the queued jobs run only after the loop has ended. The
    // vectors are captured by reference and outlive the jobs, which run in the single frame
    // stepped further down.
    AdsManager::ShowRewarded(
        [&, show] {
          // Written on the SDK's thread without a lock. That works because the join below finishes
          // the thread before the main thread reads the vector or starts the next round.
          completedOn.push_back(std::this_thread::get_id());
          MainThreadJobQueue::Current()->AddJob([&, show] {
            gameState.push_back(show);
            ranOn.push_back(std::this_thread::get_id());
          });
        },
        "Revive");
    std::thread sdkThread([ad] {
      ad->SimulateOpening();
      ad->SimulateReward({"coins", 1.0});
      ad->SimulateClosed();  // re-requests from this thread
    });
    // After the join the reward has been handled in full, yet no frame has run, so its job must
    // still be waiting in the queue.
    sdkThread.join();
    EXPECT_THAT(gameState, IsEmpty()) << "nothing touched game state before the queue ran";
  }
  ASSERT_EQ(completedOn.size(), 3u);
  for (auto id : completedOn) EXPECT_NE(id, mainThread) << "onComplete runs on the SDK's thread";
  EXPECT_EQ(queue->PendingCount(), 3u);
  // A single frame runs all three waiting jobs, in the order of the shows.
  Frames(1);
  EXPECT_THAT(gameState, ElementsAre(1, 2, 3));
  for (auto id : ranOn) EXPECT_EQ(id, mainThread);
  // One ad from the start and one for each of the three closes.
  EXPECT_EQ(sdk->RewardedAds().size(), 4u);
}

TEST_F(AdsManagerShowTest, ShowInterstitialShowsAReadyAdAndStampsTheClock) {
  AdsManager& manager = StartManager();
  Quarters(3);
  // A call that finds no loaded ad must not write the stamp either, or it would postpone the timed
  // interstitials without anything having been shown.
  AdsManager::ShowInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 0) << "not loaded yet";
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), 0.0f);

  sdk->LastInterstitial()->SimulateLoaded();
  EXPECT_TRUE(AdsManager::IsInterstialAvailable());
  AdsManager::ShowInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 1);
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), static_cast<float>(Clock()));
  EXPECT_FALSE(AdsManager::IsInterstialAvailable());
}

TEST_F(AdsManagerShowTest, AtStartATimedInterstitialIsDueOnceTheClockReachesItsDelay) {
  InstallSdk();
  // The test's own frames alone move the clock: 1 + 2 + 1 quarters make exactly 1.0, which is
  // asserted below.
  AdsManager& manager = MakeManager();
  Quarters(1);
  sdk->LastInterstitial()->SimulateLoaded();
  Quarters(2);
  // The clock is at 0.75. With nothing shown yet the stamp is 0, so the ad is due at 0 + 1.
  AdsManager::TryShowShortTimedInterstitial();  // delay 1
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 0) << Clock();
  Quarters(1);
  ASSERT_EQ(Clock(), 1.0);
  // At exactly 1.0 the ad is due: the limit itself counts as reached.
  AdsManager::TryShowShortTimedInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 1);
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), 0.0f) << "timed shows leave the stamp alone";
}

TEST_F(AdsManagerShowTest, ATimedInterstitialIsDueExactlyAtTheLastShowPlusItsDelay) {
  struct Case {
    const char* name;
    void (*tryShow)();
    float delay;  // as the fixture sets it
  };
  InstallSdk();
  AdsManager& manager = MakeManager();
  Quarters(1);
  for (const Case& c : {Case{"normal", &AdsManager::TryShowNormalTimedInterstitial, 3.0f},
                        Case{"medium", &AdsManager::TryShowMediumTimedInterstitial, 2.0f},
                        Case{"short", &AdsManager::TryShowShortTimedInterstitial, 1.0f}}) {
    SCOPED_TRACE(c.name);
    sdk->LastInterstitial()->SimulateLoaded();
    // An ordinary show writes the stamp from which the timed ones count their delay.
    AdsManager::ShowInterstitial();
    const float stamp = manager.LastInterstitialShowTime();
    ASSERT_EQ(stamp, static_cast<float>(Clock()));
    sdk->LastInterstitial()->SimulateOpening();  // requests the next one
    auto next = sdk->LastInterstitial();
    next->SimulateLoaded();

    // Stops one frame short of the delay. For the normal one that is 3 * 4 - 1 = 11 quarters, or
    // 2.75 s, and the next quarter reaches 3 s exactly.
    Quarters(static_cast<int>(c.delay * 4) - 1);
    c.tryShow();
    EXPECT_EQ(next->ShowCount(), 0) << Clock();
    Quarters(1);
    ASSERT_EQ(static_cast<float>(Clock()), stamp + c.delay);
    c.tryShow();
    EXPECT_EQ(next->ShowCount(), 1);
    EXPECT_EQ(manager.LastInterstitialShowTime(), stamp) << "timed shows leave the stamp alone";
    // Both events request a new ad, so the next round starts with one that has not been shown.
    next->SimulateOpening();
    next->SimulateClosed();
  }
}

TEST_F(AdsManagerShowTest, ARewardedAdPostponesTheNextTimedInterstitial) {
  InstallSdk();
  AdsManager& manager = MakeManager();
  Quarters(8);  // clock 2, past the short delay
  sdk->LastInterstitial()->SimulateLoaded();
  sdk->LastRewarded()->SimulateLoaded();
  // At clock 2 a short timed interstitial would already be due. This show moves the stamp to 2, so
  // the next is due at 3: not after three quarters, at 2.75, but after the fourth.
  AdsManager::ShowRewarded({}, "Revive");
  ASSERT_EQ(manager.LastInterstitialShowTime(), 2.0f);
  Quarters(3);
  AdsManager::TryShowShortTimedInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 0);
  Quarters(1);
  AdsManager::TryShowShortTimedInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 1);
}

TEST_F(AdsManagerShowTest, ATimedInterstitialNeedsALoadedAd) {
  StartManager();
  // Ten seconds are longer than the longest delay of 3 s, so only the missing load can hold the ad
  // back.
  Quarters(40);
  AdsManager::TryShowShortTimedInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 0);
}

// Through the debug pass the runners make, as a player (or a debug_button script) presses it.
TEST_F(AdsManagerShowTest, TheDebugButtonOpensTheMediationTestSuiteWhenSwitchedOn) {
  auto& gui = world.Install(std::make_unique<engine::DebugGui>());
  AdsManager& manager = StartManager();
  app::RunDebugPass(world);
  EXPECT_THAT(gui.LastButtons(), IsEmpty()) << "DebugTestSuit is off";

  // The flag is read again in each pass, so switching it on after the start is enough to bring the
  // button up. Drawing it opens nothing; only the press does.
  manager.DebugTestSuit = true;
  app::RunDebugPass(world);
  EXPECT_THAT(gui.LastButtons(), ElementsAre("Open Test Suit"));
  EXPECT_EQ(sdk->TestSuiteOpenCount(), 0);
  gui.Press("Open Test Suit");
  app::RunDebugPass(world);
  EXPECT_EQ(sdk->TestSuiteOpenCount(), 1);
}

}  // namespace
