// The recording ads SDK that game tests drive by hand, from the main thread or another one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/services/ads/RecordingAdsSdk.h"
#include "tests/engine/services/ads/AdEventJournal.h"

namespace {

using ::testing::ElementsAre;

TEST(RecordingAdsSdk, KeepsTheAdsItMadeAndWhatWasAskedOfThem) {
  engine::RecordingAdsSdk sdk;
  auto interstitial = sdk.CreateInterstitial();
  auto banner = sdk.CreateBanner(engine::AdSize::Standard(), engine::BannerPosition::Bottom);
  interstitial->Load("i-unit");
  banner->Load("b-unit");
  // The SDK keeps the same object it handed out, so a test can drive an ad that the code under
  // test created.
  ASSERT_EQ(sdk.Interstitials().size(), 1u);
  EXPECT_EQ(sdk.LastInterstitial(), interstitial);
  EXPECT_EQ(sdk.LastInterstitial()->LastAdUnitId(), "i-unit");
  EXPECT_EQ(sdk.LastInterstitial()->LoadCount(), 1);
  EXPECT_EQ(sdk.LastBanner()->LastAdUnitId(), "b-unit");
  EXPECT_EQ(sdk.LastBanner()->Position(), engine::BannerPosition::Bottom);
  EXPECT_EQ(sdk.LastRewarded(), nullptr);

  EXPECT_FALSE(interstitial->CanShowAd());
  sdk.LastInterstitial()->SimulateLoaded();
  EXPECT_TRUE(interstitial->CanShowAd());
  // Show uses up the load at once, with no simulated opening needed.
  interstitial->Show();
  EXPECT_EQ(sdk.LastInterstitial()->ShowCount(), 1);
  EXPECT_FALSE(interstitial->CanShowAd());

  // A banner needs both Show and a finished load to be visible, in either order, so this call
  // takes effect when the load is simulated below.
  banner->Show();
  EXPECT_FALSE(banner->IsVisible());
  sdk.LastBanner()->SimulateLoaded();
  EXPECT_TRUE(banner->IsVisible());
  banner->Destroy();
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_TRUE(sdk.LastBanner()->IsDestroyed());
}

TEST(RecordingAdsSdk, EventsFireFromTheThreadTheTestUses) {
  engine::RecordingAdsSdk sdk;
  auto ad = sdk.CreateRewarded();
  servicestest::AdEventJournal journal;
  journal.Watch(*ad);
  std::vector<std::string> rewards;
  // The recording ad takes a Show before any load and keeps the callback, which then runs for each
  // simulated reward, twice here.
  ad->Show([&](const engine::AdReward& r) { journal.Add("callback:" + r.type); });
  auto recorded = sdk.LastRewarded();
  std::thread sdkThread([&] {
    recorded->SimulateLoaded();
    recorded->SimulateOpening();
    recorded->SimulateReward({"gems", 2.0});
    // By default the callback runs before the earned event; eventFirst swaps them, which gives the
    // callback, earned, earned, callback order expected below.
    recorded->SimulateReward({"gems", 2.0}, /*eventFirst=*/true);
    recorded->SimulateFailedToShow();
    recorded->SimulateClosed();
  });
  // The id has to be read before join, since a joined std::thread reports the id of no thread.
  const auto sdkThreadId = sdkThread.get_id();
  sdkThread.join();
  // Threads comes before Take, because Take clears the thread ids along with the events.
  for (auto id : journal.Threads()) EXPECT_EQ(id, sdkThreadId);
  EXPECT_THAT(journal.Take(), ElementsAre("loaded", "opening", "callback:gems", "earned:gems", "earned:gems",
                                          "callback:gems", "failed_to_show:InternalError", "closed"));
}

TEST(RecordingAdsSdk, InitialisationWaitsForTheTest) {
  engine::RecordingAdsSdk sdk;
  std::string status;
  sdk.Initialize([&](const engine::AdInitStatus& s) { status = s.text; });
  EXPECT_TRUE(status.empty());
  EXPECT_EQ(sdk.InitializeCount(), 1);
  EXPECT_TRUE(sdk.CompleteInitialize({"all adapters ready"}));
  EXPECT_EQ(status, "all adapters ready");
  // The first completion used up the waiting callback, so a second one finds nothing to report to
  // and returns false.
  EXPECT_FALSE(sdk.CompleteInitialize());
  sdk.OpenMediationTestSuite();
  EXPECT_EQ(sdk.TestSuiteOpenCount(), 1);
}

}  // namespace
