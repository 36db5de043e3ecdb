// Creation, the first-manager-wins rule, missing collaborators and the end of a manager.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace {

using ::testing::IsEmpty;

// The fixture makes no manager and installs no SDK by itself, so each test chooses which of them
// exist and in what order they appear.
class AdsManagerLifecycleTest : public testing_support::AdsFixture {};

TEST_F(AdsManagerLifecycleTest, WithoutAManagerQueriesAreFalseAndShowsDoNothing) {
  // The SDK is present on purpose: the empty lists below then result from the missing manager and
  // not from a missing SDK.
  InstallSdk();
  int completed = 0;
  EXPECT_EQ(AdsManager::instance(), nullptr);
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  EXPECT_FALSE(AdsManager::IsInterstialAvailable());
  AdsManager::ShowRewarded([&] { ++completed; }, "Revive");
  AdsManager::ShowInterstitial();
  AdsManager::TryShowNormalTimedInterstitial();
  AdsManager::TryShowMediumTimedInterstitial();
  AdsManager::TryShowShortTimedInterstitial();
  AdsManager::requestAndShowBanner();
  AdsManager::DestroyAds();
  // Work that a call had put off to a later frame gets its chance to run before the checks.
  Frames(2);
  EXPECT_EQ(completed, 0);
  EXPECT_THAT(sdk->Interstitials(), IsEmpty());
  EXPECT_THAT(sdk->RewardedAds(), IsEmpty());
  EXPECT_THAT(sdk->Banners(), IsEmpty());
  EXPECT_THAT(AdEvents(), IsEmpty());
}

TEST_F(AdsManagerLifecycleTest, SceneStartInitialisesTheSdkAndRequestsEachKindWithoutWaiting) {
  AdsManager& manager = StartManager();
  EXPECT_EQ(AdsManager::instance(), &manager);
  EXPECT_EQ(sdk->InitializeCount(), 1);
  ASSERT_EQ(sdk->Interstitials().size(), 1u);
  ASSERT_EQ(sdk->RewardedAds().size(), 1u);
  ASSERT_EQ(sdk->Banners().size(), 1u);
  EXPECT_EQ(sdk->LastInterstitial()->LastAdUnitId(), "android-interstitial");
  EXPECT_EQ(sdk->LastRewarded()->LastAdUnitId(), "android-rewarded");
  EXPECT_EQ(sdk->LastBanner()->LastAdUnitId(), "android-banner");
  EXPECT_EQ(sdk->LastBanner()->Size().width, engine::AdSize::Standard().width);
  EXPECT_EQ(sdk->LastBanner()->Size().height, engine::AdSize::Standard().height);
  EXPECT_EQ(sdk->LastBanner()->Position(), engine::BannerPosition::Bottom);
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), 0.0f);

  // Initialisation is completed only now, after the three requests were counted, which shows that
  // the manager did not wait for it.
  EXPECT_TRUE(sdk->CompleteInitialize({"Ready"}));
  EXPECT_TRUE(Log().Contains("OnMobileAdsInitialized:Ready"));
}

TEST_F(AdsManagerLifecycleTest, TheManagerSurvivesSceneLoadsAndALaterCopyRemovesOnlyItsOwnComponent) {
  AdsManager& first = StartManager();
  // Both ads are loaded before the scene changes, so their availability afterwards proves that the
  // first manager kept them.
  sdk->LastInterstitial()->SimulateLoaded();
  sdk->LastRewarded()->SimulateLoaded();
  // The next scene brings its own manager, as happens when a scene with one is loaded again.
  world.RegisterScene("Next", [this](engine::World&) {
    MakeManager("LaterAdsManager");
    return engine::Status::Ok();
  });
  ASSERT_TRUE(world.LoadSceneNow("Next").ok());
  // These frames give the copy time to be removed, and to send requests if it wrongly got as far
  // as its scene start.
  Frames(2);

  engine::Object* later = world.FindObject("LaterAdsManager");
  ASSERT_NE(later, nullptr) << "the copy's object stays";
  EXPECT_EQ(later->GetComponent<AdsManager>(), nullptr);
  EXPECT_FALSE(first.IsDestroyed());
  EXPECT_EQ(AdsManager::instance(), &first);
  EXPECT_EQ(sdk->InitializeCount(), 1);
  EXPECT_EQ(sdk->Interstitials().size(), 1u) << "the copy requested nothing";
  EXPECT_TRUE(AdsManager::IsInterstialAvailable()) << "the first keeps its loaded ads";
  EXPECT_TRUE(AdsManager::IsRewardedAvailable());
  AdsManager::ShowInterstitial();
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 1);
}

TEST_F(AdsManagerLifecycleTest, WithoutAnSdkTheManagerLogsOnceAndHasNoAds) {
  // MakeManager is used here because StartManager would install an SDK first.
  AdsManager& manager = MakeManager();
  Frames(3);
  EXPECT_EQ(AdsManager::instance(), &manager);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "no advertising SDK"), 1);
  int completed = 0;
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  EXPECT_FALSE(AdsManager::IsInterstialAvailable());
  AdsManager::ShowRewarded([&] { ++completed; });
  AdsManager::ShowInterstitial();
  AdsManager::requestAndShowBanner();
  manager.OpenTestSuit();
  EXPECT_FLOAT_EQ(manager.LastInterstitialShowTime(), 0.0f);
  EXPECT_EQ(completed, 0);
  // The count is taken again after the calls above: they must fail quietly and not repeat the
  // warning.
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "no advertising SDK"), 1);
}

TEST_F(AdsManagerLifecycleTest, WithoutAdsDataTheManagerRequestsNothing) {
  InstallSdk();
  // MakeManager copies this pointer into the manager, so it has to be cleared before the manager
  // is made.
  adsData = nullptr;
  MakeManager();
  Frames(2);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "no AdsData"), 1);
  EXPECT_THAT(sdk->Interstitials(), IsEmpty());
  EXPECT_EQ(sdk->InitializeCount(), 0);
}

TEST_F(AdsManagerLifecycleTest, ADestroyedManagerIsAbsentAtOnceAndItsAdsNoLongerReachIt) {
  AdsManager& manager = StartManager();
  // The ads are held here so that they can still fire their events once the manager is gone.
  auto interstitial = sdk->LastInterstitial();
  auto rewarded = sdk->LastRewarded();
  interstitial->SimulateLoaded();
  rewarded->SimulateLoaded();
  const auto eventsBefore = AdEvents().size();

  world.Destroy(manager.GetObject());
  // Checked before the next frame: the static calls must stop finding the manager as soon as
  // Destroy is called, not when the object is finally removed.
  EXPECT_EQ(AdsManager::instance(), nullptr);
  EXPECT_FALSE(AdsManager::IsInterstialAvailable());
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
  Frames(1);

  // With a living manager a failed load leads to a new request, so the unchanged count of one
  // shows that this handler did nothing.
  interstitial->SimulateFailedToLoad();
  interstitial->SimulateOpening();
  rewarded->SimulateFailedToShow();
  rewarded->SimulateReward();
  EXPECT_EQ(AdEvents().size(), eventsBefore);
  EXPECT_EQ(sdk->Interstitials().size(), 1u);
  EXPECT_EQ(sdk->RewardedAds().size(), 1u);
  // The true result means that the SDK still had a callback to run; the missing log line then
  // shows that it ended without effect.
  EXPECT_TRUE(sdk->CompleteInitialize({"Ready"}));
  EXPECT_FALSE(Log().Contains("OnMobileAdsInitialized")) << "the late initialisation callback does nothing";

  // A new manager may take over once the first is gone.
  AdsManager& next = MakeManager("NextAdsManager");
  EXPECT_EQ(AdsManager::instance(), &next);
}

// A second thread fires load failures without pause while the main thread destroys the manager, so
// destruction can fall in the middle of a handler.
TEST_F(AdsManagerLifecycleTest, ConcurrencyHandlersRacingTheManagersDestructionStopCleanly) {
  AdsManager& manager = StartManager();
  auto interstitial = sdk->LastInterstitial();
  std::mutex m;
  std::condition_variable cv;
  bool firing = false;
  std::atomic<bool> stop{false};
  std::thread sdkThread([&] {
    {
      std::lock_guard lock(m);
      firing = true;
    }
    cv.notify_all();
    // Each failure re-requests, so the handler touches the ad fields and the SDK as well.
    while (!stop) interstitial->SimulateFailedToLoad();
  });
  {
    std::unique_lock lock(m);
    // Waits until the other thread is running, since otherwise the manager could be gone before
    // the first failure. The flag is tested under the lock, so a notification sent before the wait
    // is not lost.
    cv.wait(lock, [&] { return firing; });
  }
  world.Destroy(manager.GetObject());
  Frames(1);  // the manager goes here, while the other thread keeps firing
  stop = true;
  // The counts below are read after the join, when no handler can still be adding to them.
  sdkThread.join();

  const auto events = AdEvents().size();
  const auto requests = sdk->Interstitials().size();
  // One more failure from a fresh thread, long after the removal, must add neither an event nor a
  // request.
  std::thread late([&] { interstitial->SimulateFailedToLoad(); });
  late.join();
  EXPECT_EQ(AdEvents().size(), events);
  EXPECT_EQ(sdk->Interstitials().size(), requests);
}

}  // namespace
