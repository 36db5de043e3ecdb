#pragma once
// The advertising SDK for tests: hands out recording ad objects and keeps them, so a test
// finds the ad the game created and triggers its events by hand, from any thread.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/services/ads/AdsSdk.h"
#include "engine/services/ads/RecordingAds.h"

namespace engine {

class RecordingAdsSdk final : public AdsSdk {
 public:
  void Initialize(InitCallback onDone) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial() override;
  std::shared_ptr<RewardedAd> CreateRewarded() override;
  std::shared_ptr<BannerView> CreateBanner(AdSize size, BannerPosition position) override;
  void OpenMediationTestSuite() override;

  /// Calls the callback of every waiting Initialize with `status`. False if none waits.
  bool CompleteInitialize(const AdInitStatus& status = {"ready"});
  int InitializeCount() const;
  int TestSuiteOpenCount() const;

  /// Every ad created, oldest first.
  std::vector<std::shared_ptr<RecordingInterstitialAd>> Interstitials() const;
  std::vector<std::shared_ptr<RecordingRewardedAd>> RewardedAds() const;
  std::vector<std::shared_ptr<RecordingBannerView>> Banners() const;
  /// The newest ad of a kind, or nullptr.
  std::shared_ptr<RecordingInterstitialAd> LastInterstitial() const;
  std::shared_ptr<RecordingRewardedAd> LastRewarded() const;
  std::shared_ptr<RecordingBannerView> LastBanner() const;

 private:
  mutable std::mutex _mutex;
  std::vector<InitCallback> _waitingInit;
  int _initializeCount = 0;
  int _testSuiteOpens = 0;
  std::vector<std::shared_ptr<RecordingInterstitialAd>> _interstitials;
  std::vector<std::shared_ptr<RecordingRewardedAd>> _rewarded;
  std::vector<std::shared_ptr<RecordingBannerView>> _banners;
};

}  // namespace engine
