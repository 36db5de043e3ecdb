// The request cycle of each ad kind and the analytics event of every handler.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdsManagerRequestsTest : public testing_support::AdsFixture {
 protected:
  AdEvent Ad(const char* action, const char* type, const char* placement) { return {action, type, "admob", placement}; }
};

TEST_F(AdsManagerRequestsTest, InterstitialIsRequestedAgainWhenItOpensWhenItClosesAndAtOnceAfterAFailedLoad) {
  AdsManager& manager = StartManager();
  int closes = 0;
  manager.OnIntersticialClose.Add([&] { ++closes; });
  auto shown = sdk->LastInterstitial();
  shown->SimulateLoaded();
  AdsManager::ShowInterstitial();
  ASSERT_EQ(shown->ShowCount(), 1);
  EXPECT_EQ(sdk->Interstitials().size(), 1u) << "showing alone requests nothing";

  shown->SimulateOpening();
  EXPECT_EQ(sdk->Interstitials().size(), 2u) << "the next one loads while this one is on screen";
  shown->SimulateClosed();
  EXPECT_EQ(sdk->Interstitials().size(), 3u) << "the close requests once more, replacing the second";
  EXPECT_EQ(closes, 1);

  sdk->LastInterstitial()->SimulateFailedToLoad();
  EXPECT_EQ(sdk->Interstitials().size(), 4u);
  for (const auto& ad : sdk->Interstitials()) {
    EXPECT_EQ(ad->LoadCount(), 1);
    EXPECT_EQ(ad->LastAdUnitId(), "android-interstitial");
  }
  EXPECT_FALSE(AdsManager::IsInterstialAvailable()) << "the newest one has not loaded";
  sdk->LastInterstitial()->SimulateLoaded();
  EXPECT_TRUE(AdsManager::IsInterstialAvailable());
}

TEST_F(AdsManagerRequestsTest, RewardedIsRequestedAgainOnCloseAndOnAFailedShowButNotAfterAFailedLoad) {
  StartManager();
  auto first = sdk->LastRewarded();
  first->SimulateLoaded();
  AdsManager::ShowRewarded({}, "Revive");
  first->SimulateOpening();
  EXPECT_EQ(sdk->RewardedAds().size(), 1u) << "opening requests nothing";
  first->SimulateFailedToShow({engine::AdErrorCode::InternalError, "boom"});
  ASSERT_EQ(sdk->RewardedAds().size(), 2u);
  EXPECT_TRUE(Log().Contains("HandleRewardedAdFailedToShow event received with message: boom"));

  auto second = sdk->LastRewarded();
  EXPECT_EQ(second->LastAdUnitId(), "android-rewarded");
  second->SimulateLoaded();
  AdsManager::ShowRewarded({}, "Revive");
  second->SimulateClosed();
  ASSERT_EQ(sdk->RewardedAds().size(), 3u);
  EXPECT_TRUE(Log().Contains("HandleRewardedAdClosed event received"));

  sdk->LastRewarded()->SimulateFailedToLoad();
  Frames(2);
  EXPECT_EQ(sdk->RewardedAds().size(), 3u) << "a failed load leaves rewarded ads unavailable";
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
}

TEST_F(AdsManagerRequestsTest, TheBannerIsRequestedOnceShownWhenLoadedAndNotRetried) {
  StartManager();
  auto banner = sdk->LastBanner();
  banner->SimulateLoaded();
  EXPECT_TRUE(banner->IsVisible());

  AdsManager::DestroyAds();
  EXPECT_TRUE(banner->IsDestroyed());
  EXPECT_EQ(sdk->Banners().size(), 1u) << "only requestAndShowBanner brings a new one";

  AdsManager::requestAndShowBanner();
  ASSERT_EQ(sdk->Banners().size(), 2u);
  sdk->LastBanner()->SimulateFailedToLoad();
  Frames(2);
  EXPECT_EQ(sdk->Banners().size(), 2u);
}

TEST_F(AdsManagerRequestsTest, EveryHandlerReportsItsOwnAdEvent) {
  using engine::RecordingAdsSdk;
  struct Case {
    const char* name;
    std::function<void(RecordingAdsSdk&)> fire;
    std::vector<AdEvent> expected;
  };
  const std::vector<Case> cases = {
      {"interstitial loaded", [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateLoaded(); }, {}},
      {"interstitial failed to load", [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateFailedToLoad(); },
       {Ad("FailedShow", "Interstitial", "Gameplay")}},
      {"interstitial opened", [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateOpening(); },
       {Ad("Show", "Interstitial", "Gameplay")}},
      {"interstitial closed", [](RecordingAdsSdk& s) { s.LastInterstitial()->SimulateClosed(); }, {}},
      {"banner loaded", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateLoaded(); }, {Ad("Show", "Banner", "1")}},
      {"banner failed to load", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateFailedToLoad(); },
       {Ad("FailedShow", "Banner", "2")}},
      {"banner opened", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateOpening(); }, {Ad("Clicked", "Banner", "3")}},
      {"banner closed", [](RecordingAdsSdk& s) { s.LastBanner()->SimulateClosed(); }, {}},
      {"rewarded loaded", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateLoaded(); },
       {Ad("Loaded", "RewardedVideo", "Gameplay")}},
      {"rewarded opening", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateOpening(); },
       {Ad("Clicked", "RewardedVideo", "Gameplay")}},
      {"rewarded failed to show", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateFailedToShow(); },
       {Ad("FailedShow", "RewardedVideo", "Gameplay")}},
      {"rewarded closed", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateClosed(); }, {}},
      // Without a show there is no reward callback: only the handler, which reports nothing.
      {"user earned reward", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateReward(); }, {}},
      {"rewarded failed to load", [](RecordingAdsSdk& s) { s.LastRewarded()->SimulateFailedToLoad(); }, {}},
  };
  StartManager();
  for (const Case& c : cases) {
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
  Log().ClearCapture();
  ad->SimulateLoaded();
  ad->SimulateOpening();
  ad->SimulateReward({"gems", 2.5});
  ad->SimulateReward({"coins", 10.0});
  EXPECT_THAT(LogTexts(), ElementsAre("HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
                                      "HandleRewardedAdRewarded event received for 2.5 gems",
                                      "HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_EQ(earned, 2);
}

}  // namespace
