// The request cycle of each ad kind and the analytics event of every handler.
#include <cmath>
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests play SDK events by hand through the Simulate calls. Each request adds a new ad object
// to the recording SDK, so the sizes of its lists count the requests made and the Last...
// accessors give the ad requested most recently.
class AdsManagerRequestsTest : public testing_support::AdsFixture {
 protected:
  // Fills in the "admob" field, which is the same in each expected event, so the tables below
  // state only action, type and placement.
  AdEvent Ad(const char* action, const char* type, const char* placement) { return {action, type, "admob", placement}; }
};

TEST_F(AdsManagerRequestsTest, InterstitialIsRequestedAgainWhenItOpensWhenItClosesAndAfterADelayAfterAFailedLoad) {
  AdsManager& manager = StartManager();
  int closes = 0;
  manager.OnIntersticialClose.Add([&] { ++closes; });
  // The handle is kept because LastInterstitial moves on to a newer ad as soon as this one opens,
  // while the close further down still has to come from the first one.
  auto shown = sdk->LastInterstitial();
  shown->SimulateLoaded();
  AdsManager::ShowInterstitial();
  ASSERT_EQ(shown->ShowCount(), 1);
  EXPECT_EQ(sdk->Interstitials().size(), 1u) << "showing alone requests nothing";

  // The request goes out at opening so that the next ad has the time this one is on screen to
  // load. The count goes from 1 to 2.
  shown->SimulateOpening();
  EXPECT_EQ(sdk->Interstitials().size(), 2u) << "the next one loads while this one is on screen";
  shown->SimulateClosed();
  EXPECT_EQ(sdk->Interstitials().size(), 3u) << "the close requests once more, replacing the second";
  EXPECT_EQ(closes, 1);

  // This fails the third ad, the newest. One frame later there are still three, and 2.05 s carries
  // the clock just past the first retry wait of 2 s, which brings the fourth.
  sdk->LastInterstitial()->SimulateFailedToLoad();
  Frames(1);
  EXPECT_EQ(sdk->Interstitials().size(), 3u) << "a failed load is not asked again at once";
  Simulate(2.05);
  EXPECT_EQ(sdk->Interstitials().size(), 4u);
  // Each of the four objects was loaded exactly once: a retry makes a new ad and does not load the
  // failed one again.
  for (const auto& ad : sdk->Interstitials()) {
    EXPECT_EQ(ad->LoadCount(), 1);
    EXPECT_EQ(ad->LastAdUnitId(), "android-interstitial");
  }
  EXPECT_FALSE(AdsManager::IsInterstialAvailable()) << "the newest one has not loaded";
  sdk->LastInterstitial()->SimulateLoaded();
  EXPECT_TRUE(AdsManager::IsInterstialAvailable());
}

TEST_F(AdsManagerRequestsTest, RewardedIsRequestedAgainOnCloseOnAFailedShowAndAfterADelayAfterAFailedLoad) {
  StartManager();
  auto first = sdk->LastRewarded();
  first->SimulateLoaded();
  // An empty reward callback is enough here, as the test only counts requests and log lines.
  AdsManager::ShowRewarded({}, "Revive");
  first->SimulateOpening();
  EXPECT_EQ(sdk->RewardedAds().size(), 1u) << "opening requests nothing";
  // A failed show uses the ad up just as a close does, so its replacement is requested at once,
  // without the wait that follows a failed load.
  first->SimulateFailedToShow({engine::AdErrorCode::InternalError, "boom"});
  ASSERT_EQ(sdk->RewardedAds().size(), 2u);
  EXPECT_TRUE(Log().Contains("HandleRewardedAdFailedToShow event received with message: boom"));

  auto second = sdk->LastRewarded();
  EXPECT_EQ(second->LastAdUnitId(), "android-rewarded");
  second->SimulateLoaded();
  AdsManager::ShowRewarded({}, "Revive");
  // The close alone requests the third ad; no reward has to come before it.
  second->SimulateClosed();
  ASSERT_EQ(sdk->RewardedAds().size(), 3u);
  EXPECT_TRUE(Log().Contains("HandleRewardedAdClosed event received"));

  // A failed load is the one case here that waits. After two frames there are still three ads, and
  // the fourth appears only once 2 s have passed.
  sdk->LastRewarded()->SimulateFailedToLoad();
  Frames(2);
  EXPECT_EQ(sdk->RewardedAds().size(), 3u) << "not at once";
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  Simulate(2.05);
  ASSERT_EQ(sdk->RewardedAds().size(), 4u) << "a failed load is asked again";
  sdk->LastRewarded()->SimulateLoaded();
  EXPECT_TRUE(AdsManager::IsRewardedAvailable());
}

TEST_F(AdsManagerRequestsTest, TheBannerIsShownWhenLoadedAndAFailedOneIsAskedAgainLater) {
  StartManager();
  auto banner = sdk->LastBanner();
  // Loading is enough to make the banner visible: the test makes no separate show call.
  banner->SimulateLoaded();
  EXPECT_TRUE(banner->IsVisible());

  // Destroying is not answered with a new request, unlike the close of a full-screen ad, so the
  // list stays at one until the banner is asked for explicitly.
  AdsManager::DestroyAds();
  EXPECT_TRUE(banner->IsDestroyed());
  EXPECT_EQ(sdk->Banners().size(), 1u) << "only requestAndShowBanner brings a new one";

  AdsManager::requestAndShowBanner();
  ASSERT_EQ(sdk->Banners().size(), 2u);
  sdk->LastBanner()->SimulateFailedToLoad();
  Frames(2);
  EXPECT_EQ(sdk->Banners().size(), 2u);
  Simulate(2.05);
  ASSERT_EQ(sdk->Banners().size(), 3u);
  sdk->LastBanner()->SimulateLoaded();
  EXPECT_TRUE(sdk->LastBanner()->IsVisible());

  // A banner that has already loaded can still report a failure, and that starts a retry wait. The
  // load before it has reset the wait to 2 s, so the 3 s simulated below would reveal a fourth
  // banner if DestroyAds left the retry pending.
  sdk->LastBanner()->SimulateFailedToLoad();
  AdsManager::DestroyAds();
  Simulate(3.0);
  EXPECT_EQ(sdk->Banners().size(), 3u) << "a destroyed banner is not brought back by a waiting retry";
}

// Failures in a row wait 2, 4, 8 ... seconds, at most 60; a load starts again from 2.
TEST_F(AdsManagerRequestsTest, FailedLoadsInARowWaitTwiceAsLongUpToAMinuteAndALoadResetsTheWait) {
  StartManager();
  // Fails the newest rewarded ad, then steps single frames until another request appears, and
  // returns the wait in whole seconds. At 60 frames a second, 121 frames give 2.02, which rounds
  // to 2, so a frame of slack does not matter. The bound of 7200 frames is two minutes of game
  // time, twice the longest wait, so a retry that never comes ends the loop instead of hanging it.
  auto waitForNextRequest = [&] {
    const std::size_t before = sdk->RewardedAds().size();
    sdk->LastRewarded()->SimulateFailedToLoad();
    int frames = 0;
    while (sdk->RewardedAds().size() == before && frames < 120 * 60) {
      Frames(1);
      ++frames;
    }
    return static_cast<int>(std::lround(frames / 60.0));
  };
  std::vector<int> waits;
  // The waits double from 2 to 32. The sixth would be 64 and is cut to 60, and the seventh shows
  // that it stays there.
  for (int i = 0; i < 7; ++i) waits.push_back(waitForNextRequest());
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 60, 60}));
  // Without the reset the last wait would be 60 again. The close is needed to get a fresh ad for
  // the helper to fail.
  sdk->LastRewarded()->SimulateLoaded();
  Frames(1);
  sdk->LastRewarded()->SimulateClosed();  // the next one is asked for at once
  EXPECT_EQ(waitForNextRequest(), 2);
}

// Rows and offers follow readiness: announced when it changes, not on every load attempt.
TEST_F(AdsManagerRequestsTest, RewardedReadinessIsAnnouncedOnlyWhenItChanges) {
  AdsManager& manager = StartManager();
  std::vector<bool> changes;
  manager.OnRewardedAvailabilityChanged.Add([&](bool ready) { changes.push_back(ready); });
  // 70 s is longer than the longest wait of 60 s, so each round fails a newly requested ad and not
  // the same one again.
  for (int i = 0; i < 3; ++i) {
    sdk->LastRewarded()->SimulateFailedToLoad();
    Simulate(70.0);
  }
  EXPECT_THAT(changes, IsEmpty()) << "failed attempts change nothing";
  // The load makes an ad ready and the show uses it up, which gives exactly one true and one
  // false.
  sdk->LastRewarded()->SimulateLoaded();
  Frames(2);
  AdsManager::ShowRewarded({}, "Revive");
  Frames(2);
  EXPECT_THAT(changes, ElementsAre(true, false));
}

// Every show ends in exactly one outcome: the reward or its absence.
TEST_F(AdsManagerRequestsTest, AShowEndsInTheRewardOrInNoRewardNeverBoth) {
  // One way for a show to end: load says whether the ad is made ready first, and end plays the SDK
  // events that finish it.
  struct Case {
    const char* name;
    bool load;
    std::function<void(engine::RecordingRewardedAd&)> end;
    int rewards;
    int noRewards;
  };
  const std::vector<Case> cases = {
      {"watched", true,
       [](engine::RecordingRewardedAd& ad) {
         // The order matters: the close that follows a paid reward must not be counted as a
         // missing one as well.
         ad.SimulateReward();
         ad.SimulateClosed();
       },
       1, 0},
      {"closed early", true, [](engine::RecordingRewardedAd& ad) { ad.SimulateClosed(); }, 0, 1},
      {"failed to show", true, [](engine::RecordingRewardedAd& ad) { ad.SimulateFailedToShow(); }, 0, 1},
      {"none ready", false, [](engine::RecordingRewardedAd&) {}, 0, 1},
  };
  StartManager();
  // The rounds are chained: the close or failed show of one case requests the ad that the next
  // case picks up as the newest.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = sdk->LastRewarded();
    if (c.load) ad->SimulateLoaded();
    int rewards = 0, noRewards = 0;
    // In the last case nothing is loaded, so the no-reward callback has to run although no ad was
    // ever shown.
    AdsManager::ShowRewarded([&] { ++rewards; }, "Revive", [&] { ++noRewards; });
    c.end(*ad);
    ad->SimulateClosed();  // a late close changes nothing
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(noRewards, c.noRewards);
  }
}

TEST_F(AdsManagerRequestsTest, EveryHandlerReportsItsOwnAdEvent) {
  using engine::RecordingAdsSdk;
  // fire receives the SDK and not an ad, because earlier cases may have caused new requests and
  // the newest ad must be looked up when the case runs. An empty expected list checks that the
  // handler reports nothing.
  struct Case {
    const char* name;
    std::function<void(RecordingAdsSdk&)> fire;
    std::vector<AdEvent> expected;
  };
  // The placements of the banner tell its handlers apart: "1" for a load, "2" for a failed load
  // and "3" for an opening. A handler wired to the wrong event would therefore show up here even
  // if the action matched.
  const std::vector<Case> cases = {
      {"interstitial loaded", [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateLoaded(); }, {}},
      {"interstitial failed to load",
       [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateFailedToLoad(); },
       {Ad("FailedShow", "Interstitial", "Gameplay")}},
      {"interstitial opened",
       [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateOpening(); },
       {Ad("Show", "Interstitial", "Gameplay")}},
      {"interstitial closed", [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateClosed(); }, {}},
      {"banner loaded", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateLoaded(); }, {Ad("Show", "Banner", "1")}},
      {"banner failed to load",
       [](RecordingAdsSdk& s) { s.LastBanner()->SimulateFailedToLoad(); },
       {Ad("FailedShow", "Banner", "2")}},
      {"banner opened", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateOpening(); }, {Ad("Clicked", "Banner", "3")}},
      {"banner closed", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateClosed(); }, {}},
      {"rewarded loaded",
       [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateLoaded(); },
       {Ad("Loaded", "RewardedVideo", "Gameplay")}},
      {"rewarded opening",
       [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateOpening(); },
       {Ad("Clicked", "RewardedVideo", "Gameplay")}},
      {"rewarded failed to show",
       [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateFailedToShow(); },
       {Ad("FailedShow", "RewardedVideo", "Gameplay")}},
      {"rewarded closed", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateClosed(); }, {}},
      // Without a show there is no reward callback: only the handler, which reports nothing.
      {"user earned reward", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateReward(); }, {}},
      {"rewarded failed to load", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateFailedToLoad(); }, {}},
  };
  StartManager();
  // The loop steps no frames, so the waits after failed loads do not run out between cases.
  for (const Case& c : cases) {
    // Cleared before each case, as the comparison is with the whole list and would otherwise
    // include events from the start or from earlier cases.
    Analytics().Clear();
    c.fire(*sdk);
    EXPECT_EQ(AdEvents(), c.expected) << c.name;
  }
}

TEST_F(AdsManagerRequestsTest, RewardedHandlersLogTheirLines) {
  AdsManager& manager = StartManager();
  int earned = 0;
  manager.OnUserEarnedRewardsEvent.Add([&] { ++earned; });
  auto ad = sdk->LastRewarded();
  // Drops the lines written while the manager started, because the whole captured list is compared
  // below.
  Log().ClearCapture();
  ad->SimulateLoaded();
  ad->SimulateOpening();
  ad->SimulateReward({"gems", 2.5});
  // The second amount checks the number format: 2.5 keeps its fraction while 10.0 is written as
  // 10. The event fires for both rewards, even though ShowRewarded was never called.
  ad->SimulateReward({"coins", 10.0});
  EXPECT_THAT(LogTexts(), ElementsAre("HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
                                      "HandleRewardedAdRewarded event received for 2.5 gems",
                                      "HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_EQ(earned, 2);
}

}  // namespace
