/*
 * Answers the SDK calls by counting or storing them under one mutex, and completes nothing by
 * itself. Each created ad goes both to the caller and into a list for its kind, so a test can
 * reach the same object later. Initialisation callbacks wait until CompleteInitialize runs them on
 * its caller's thread.
 */
#include "engine/services/ads/RecordingAdsSdk.h"

namespace engine {

namespace {
// Takes no lock itself, so callers hold the mutex; back() on an empty vector is undefined, hence
// the check.
template <class T>
std::shared_ptr<T> LastOf(const std::vector<std::shared_ptr<T>>& list) {
  return list.empty() ? nullptr : list.back();
}
}  // namespace

void RecordingAdsSdk::Initialize(InitCallback onDone) {
  std::lock_guard lock(_mutex);
  ++_initializeCount;
  // An empty callback is queued too, so CompleteInitialize still returns true for it.
  _waitingInit.push_back(std::move(onDone));
}

bool RecordingAdsSdk::CompleteInitialize(const AdInitStatus& status) {
  std::vector<InitCallback> waiting;
  {
    std::lock_guard lock(_mutex);
    // Swapping empties the queue, so each callback runs once; one that calls Initialize again
    // finds the mutex free and waits for the next completion.
    waiting.swap(_waitingInit);
  }
  for (auto& onDone : waiting)
    if (onDone) onDone(status);
  return !waiting.empty();
}

int RecordingAdsSdk::InitializeCount() const {
  std::lock_guard lock(_mutex);
  return _initializeCount;
}

void RecordingAdsSdk::OpenMediationTestSuite() {
  std::lock_guard lock(_mutex);
  ++_testSuiteOpens;
}

int RecordingAdsSdk::TestSuiteOpenCount() const {
  std::lock_guard lock(_mutex);
  return _testSuiteOpens;
}

std::shared_ptr<InterstitialAd> RecordingAdsSdk::CreateInterstitial() {
  auto ad = std::make_shared<RecordingInterstitialAd>();
  std::lock_guard lock(_mutex);
  // Shared ownership keeps the ad alive here after the game drops its pointer.
  _interstitials.push_back(ad);
  return ad;
}

std::shared_ptr<RewardedAd> RecordingAdsSdk::CreateRewarded() {
  auto ad = std::make_shared<RecordingRewardedAd>();
  std::lock_guard lock(_mutex);
  _rewarded.push_back(ad);
  return ad;
}

std::shared_ptr<BannerView> RecordingAdsSdk::CreateBanner(AdSize size, BannerPosition position) {
  auto ad = std::make_shared<RecordingBannerView>(size, position);
  std::lock_guard lock(_mutex);
  _banners.push_back(ad);
  return ad;
}

// Returns a copy, so ads created later do not disturb a test looping over it.
std::vector<std::shared_ptr<RecordingInterstitialAd>> RecordingAdsSdk::Interstitials() const {
  std::lock_guard lock(_mutex);
  return _interstitials;
}
std::vector<std::shared_ptr<RecordingRewardedAd>> RecordingAdsSdk::RewardedAds() const {
  std::lock_guard lock(_mutex);
  return _rewarded;
}
std::vector<std::shared_ptr<RecordingBannerView>> RecordingAdsSdk::Banners() const {
  std::lock_guard lock(_mutex);
  return _banners;
}
std::shared_ptr<RecordingInterstitialAd> RecordingAdsSdk::LastInterstitial() const {
  std::lock_guard lock(_mutex);
  return LastOf(_interstitials);
}
std::shared_ptr<RecordingRewardedAd> RecordingAdsSdk::LastRewarded() const {
  std::lock_guard lock(_mutex);
  return LastOf(_rewarded);
}
std::shared_ptr<RecordingBannerView> RecordingAdsSdk::LastBanner() const {
  std::lock_guard lock(_mutex);
  return LastOf(_banners);
}

}  // namespace engine
