#include "services/ads/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/analytics/Analytics.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/device/DeviceIdentity.h"
#include "engine/services/device/Md5.h"
#include "engine/ui/DebugGui.h"
#include "services/ads/AdAnalyticsNames.h"

namespace names = AdAnalyticsNames;

namespace {

// The static reference: written on the main thread when a manager awakes or goes, read
// from any thread. The gate travels with it so a reader can keep the manager from going.
std::mutex g_instanceMutex;
AdsManager* g_instance = nullptr;
std::shared_ptr<CallbackGate> g_instanceGate;

/// A double as the SDK's own text form of a number: the shortest that reads back the same.
std::string DoubleText(double value) { return engine::ShortestDoubleText(value); }

}  // namespace

class AdsManager::Lease {
 public:
  Lease() = default;
  Lease(std::shared_ptr<CallbackGate> gate, CallbackGate::Pass pass, AdsManager* manager)
      : _gate(std::move(gate)), _pass(std::move(pass)), _manager(manager) {}
  explicit operator bool() const { return _manager != nullptr; }
  AdsManager* operator->() const { return _manager; }
  AdsManager* Get() const { return _manager; }

 private:
  std::shared_ptr<CallbackGate> _gate;  // declared before the pass, so it outlives it
  CallbackGate::Pass _pass;
  AdsManager* _manager = nullptr;
};

AdsManager::Lease AdsManager::Live() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) return {};
  CallbackGate::Pass pass = g_instanceGate->Enter();
  if (!pass) return {};
  // A destroyed manager tests absent from the Destroy call on, though its hooks run at the
  // end of the frame. Only the main thread writes that flag, so only it may read it.
  if (std::this_thread::get_id() == g_instance->_mainThread && g_instance->IsDestroyed()) return {};
  return Lease(g_instanceGate, std::move(pass), g_instance);
}

AdsManager* AdsManager::instance() { return Live().Get(); }

template <class... Args>
std::function<void(Args...)> AdsManager::Gated(void (AdsManager::*handler)(Args...)) {
  return [gate = _gate, self = this, handler](Args... args) {
    if (auto pass = gate->Enter()) (self->*handler)(args...);
  };
}

AdsManager::~AdsManager() { Shutdown(); }

void AdsManager::OnDestroy() { Shutdown(); }

void AdsManager::Shutdown() {
  // After this no handler of this manager runs, on any thread.
  _gate->Close();
  if (!_isInstance) return;
  _isInstance = false;
  std::lock_guard lock(g_instanceMutex);
  if (g_instance == this) {
    g_instance = nullptr;
    g_instanceGate.reset();
  }
}

void AdsManager::Awake() {
  engine::World& world = GetWorld();
  if (AdsManager* other = instance(); other && other != this) {
    GetLog().Info("AdsManager: another manager is live; this copy removes itself");
    world.Destroy(*this);
    return;
  }
  _mainThread = std::this_thread::get_id();
  if (AdsData) {
    credentials = AdsData->Android;
    _sdk = world.Find<engine::AdsSdk>();
    if (!_sdk) GetLog().Warning("AdsManager: no advertising SDK installed; no ads this run");
  } else {
    // Requests for empty ad-unit ids would fail and be made again at once, without end.
    GetLog().Error("AdsManager: no AdsData set; no ads this run");
  }
  {
    std::lock_guard lock(g_instanceMutex);
    g_instance = this;
    g_instanceGate = _gate;
  }
  _isInstance = true;
  world.DontDestroyOnLoad(GetObject());
}

void AdsManager::Start() {
  if (!_isInstance || !_sdk) return;
  // The requests do not wait for initialisation.
  _sdk->Initialize(Gated(&AdsManager::OnMobileAdsInitialized));
  RequestInterstitial();
  RequestRewarded();
  requestAndShowBanner();
}

void AdsManager::Update() {
  if (!_isInstance) return;
  _unscaledClock += static_cast<double>(GetTime().unscaledDeltaTime);
  RunRetry(_interstitialRetry, &AdsManager::RequestInterstitial);
  RunRetry(_rewardedRetry, &AdsManager::RequestRewarded);
  RunRetry(_bannerRetry, &AdsManager::RequestBanner);
  auto ad = CurrentRewarded();
  const bool ready = ad && ad->CanShowAd();
  if (ready != _rewardedWasReady) {
    _rewardedWasReady = ready;
    OnRewardedAvailabilityChanged.Raise(ready);
  }
}

void AdsManager::RunRetry(Retry& retry, void (AdsManager::*request)()) {
  if (retry.loaded.exchange(false)) retry.delay = 0.0f;
  if (retry.failed.exchange(false)) {
    // A failure in a row waits twice as long, so a network without fill is asked rarely.
    retry.delay = retry.delay <= 0.0f ? kFirstRetryDelay : std::min(retry.delay * 2.0f, kMaxRetryDelay);
    retry.dueAt = _unscaledClock + retry.delay;
  }
  if (retry.dueAt >= 0.0 && _unscaledClock + 1e-9 >= retry.dueAt) {
    retry.dueAt = -1.0;
    (this->*request)();
  }
}

void AdsManager::OnDebugGui() {
  if (!DebugTestSuit) return;
  // Meant for x 300, y 600, 400 × 200 pixels; the debug layer places its buttons itself.
  auto* gui = GetWorld().Find<engine::DebugGui>();
  if (gui && gui->Button("Open Test Suit")) OpenTestSuit();
}

// ---- Static interface ---------------------------------------------------------------------

bool AdsManager::IsRewardedAvailable() {
  Lease m = Live();
  if (!m) return false;
  auto ad = m->CurrentRewarded();
  return ad && ad->CanShowAd();
}

void AdsManager::ShowRewarded(std::function<void()> onComplete, const std::string& placementID,
                              std::function<void()> onNoReward) {
  Lease m = Live();
  auto ad = m ? m->CurrentRewarded() : nullptr;
  if (!ad || !ad->CanShowAd()) {
    if (onNoReward) onNoReward();
    return;
  }
  // The callbacks and placement belong to this show: a later call cannot redirect its reward.
  // The reward comes before the close; whichever ends the show first decides the outcome.
  auto settled = std::make_shared<std::atomic<bool>>(false);
  if (onNoReward) {
    auto noReward = std::make_shared<std::function<void()>>(std::move(onNoReward));
    auto endedWithout = [gate = m->_gate, settled, noReward] {
      if (settled->exchange(true)) return;
      if (auto pass = gate->Enter()) (*noReward)();
    };
    ad->OnAdClosed.Add(endedWithout);
    ad->OnAdFailedToShow.Add([endedWithout](const engine::AdError&) { endedWithout(); });
  }
  ad->Show([gate = m->_gate, self = m.Get(), onComplete = std::move(onComplete), placementID,
            settled](const engine::AdReward&) {
    if (settled->exchange(true)) return;
    auto pass = gate->Enter();
    if (!pass) return;
    self->GetAnalytics().AdEvent(names::kRewardReceived, names::kRewardedVideo, names::kNetwork, placementID);
    if (onComplete) onComplete();
  });
  m->_lastInterstitialShowTime = static_cast<float>(m->GetTime().time);
}

bool AdsManager::IsInterstialAvailable() {
  Lease m = Live();
  if (!m) return false;
  auto ad = m->CurrentInterstitial();
  return ad && ad->CanShowAd();
}

bool AdsManager::IsInterstitialOnScreen() {
  Lease m = Live();
  return m && m->_interstitialOnScreen.load();
}

void AdsManager::ShowInterstitial() {
  Lease m = Live();
  if (!m) return;
  auto ad = m->CurrentInterstitial();
  if (!ad || !ad->CanShowAd()) return;
  ad->Show();
  m->_lastInterstitialShowTime = static_cast<float>(m->GetTime().time);
}

void AdsManager::TryShowNormalTimedInterstitial() {
  if (Lease m = Live()) m->TryShowTimedInterstitial(m->NormalInterstitialDelay);
}

void AdsManager::TryShowMediumTimedInterstitial() {
  if (Lease m = Live()) m->TryShowTimedInterstitial(m->MediumInterstitialDelay);
}

void AdsManager::TryShowShortTimedInterstitial() {
  if (Lease m = Live()) m->TryShowTimedInterstitial(m->ShortInterstitialDelay);
}

void AdsManager::TryShowTimedInterstitial(float delay) {
  // Equality counts as due. The stamp stays: only ShowInterstitial and ShowRewarded set it.
  if (static_cast<float>(GetTime().time) < LastInterstitialShowTime() + delay) return;
  auto ad = CurrentInterstitial();
  if (ad && ad->CanShowAd()) ad->Show();
}

void AdsManager::requestAndShowBanner() {
  if (Lease m = Live()) m->RequestBanner();
}

void AdsManager::DestroyAds() {
  if (Lease m = Live()) m->TryDestroy();
}

std::string AdsManager::GetDeviceID(engine::DeviceIdentity& device) {
  std::string id = engine::Md5Hex(device.DeviceIdentifier());
  if (id.size() < 32) id.insert(0, 32 - id.size(), '0');
  return id;
}

std::string AdsManager::GetDeviceID(engine::World& world) {
  auto* device = world.Find<engine::DeviceIdentity>();
  if (!device) {
    world.GetLog().Error("AdsManager: no device identity installed; no device id");
    return {};
  }
  return GetDeviceID(*device);
}

// ---- Requests -------------------------------------------------------------------------------

std::shared_ptr<engine::InterstitialAd> AdsManager::CurrentInterstitial() const {
  std::lock_guard lock(_adsMutex);
  return interstitial;
}

std::shared_ptr<engine::RewardedAd> AdsManager::CurrentRewarded() const {
  std::lock_guard lock(_adsMutex);
  return rewardedAd;
}

std::shared_ptr<engine::BannerView> AdsManager::CurrentBanner() const {
  std::lock_guard lock(_adsMutex);
  return bannerView;
}

// The ad replaced by a request is dropped, not destroyed: the SDK still reports its events
// (the close of an interstitial that was re-requested when it opened).
void AdsManager::RequestInterstitial() {
  if (!_sdk) return;
  std::shared_ptr<engine::InterstitialAd> ad = _sdk->CreateInterstitial();
  if (!ad) return;
  ad->OnAdLoaded.Add(Gated(&AdsManager::InterstialLoaded));
  ad->OnAdFailedToLoad.Add(Gated(&AdsManager::InterstialFailedToLoad));
  ad->OnAdOpening.Add(Gated(&AdsManager::InterstialOpened));
  ad->OnAdClosed.Add(Gated(&AdsManager::InterstialClosed));
  {
    std::lock_guard lock(_adsMutex);
    interstitial = ad;
  }
  ad->Load(credentials.InterstialID);
}

void AdsManager::RequestRewarded() {
  if (!_sdk) return;
  std::shared_ptr<engine::RewardedAd> ad = _sdk->CreateRewarded();
  if (!ad) return;
  ad->OnAdLoaded.Add(Gated(&AdsManager::RewardedAdLoaded));
  ad->OnAdFailedToLoad.Add(Gated(&AdsManager::RewardedAdFailedToLoad));
  ad->OnAdOpening.Add(Gated(&AdsManager::RewardedAdOpening));
  ad->OnAdFailedToShow.Add(Gated(&AdsManager::RewardedAdFailedToShow));
  ad->OnUserEarnedReward.Add(Gated(&AdsManager::UserEarnedReward));
  ad->OnAdClosed.Add(Gated(&AdsManager::RewardedAdClosed));
  {
    std::lock_guard lock(_adsMutex);
    rewardedAd = ad;
  }
  ad->Load(credentials.RewardedID);
}

void AdsManager::RequestBanner() {
  if (!_sdk) return;
  std::shared_ptr<engine::BannerView> ad =
      _sdk->CreateBanner(engine::AdSize::Standard(), engine::BannerPosition::Bottom);
  if (!ad) return;
  ad->OnAdLoaded.Add(Gated(&AdsManager::BannerLoaded));
  ad->OnAdFailedToLoad.Add(Gated(&AdsManager::BannerFailedToLoad));
  ad->OnAdOpening.Add(Gated(&AdsManager::BannerOpened));
  ad->OnAdClosed.Add(Gated(&AdsManager::BannerClosed));
  {
    std::lock_guard lock(_adsMutex);
    bannerView = ad;
  }
  ad->Load(credentials.BannerID);
}

void AdsManager::TryDestroy() {
  if (GetObject().IsDestroyed()) return;
  // A destroyed banner stays away until requestAndShowBanner, also when a retry was waiting.
  _bannerRetry.failed = false;
  _bannerRetry.dueAt = -1.0;
  std::shared_ptr<engine::BannerView> banner;
  {
    std::lock_guard lock(_adsMutex);
    banner = std::exchange(bannerView, nullptr);
  }
  if (banner) banner->Destroy();
}

void AdsManager::OpenTestSuit() { ShowMediationTestSuite(); }

void AdsManager::ShowMediationTestSuite() {
  if (_sdk) _sdk->OpenMediationTestSuite();
}

// ---- Handlers -------------------------------------------------------------------------------

void AdsManager::InterstialLoaded() { _interstitialRetry.loaded = true; }

void AdsManager::InterstialFailedToLoad(const engine::AdError& /*error*/) {
  GetAnalytics().AdEvent(names::kFailedShow, names::kInterstitial, names::kNetwork, names::kGameplayPlacement);
  // Asked again after a delay: at once, a network without fill was asked every frame.
  _interstitialRetry.failed = true;
}

void AdsManager::InterstialOpened() {
  _interstitialOnScreen = true;
  GetAnalytics().AdEvent(names::kShow, names::kInterstitial, names::kNetwork, names::kGameplayPlacement);
  // The next one loads while this one is still on screen.
  RequestInterstitial();
}

void AdsManager::InterstialClosed() {
  _interstitialOnScreen = false;
  OnIntersticialClose.Raise();
  RequestInterstitial();
}

void AdsManager::BannerLoaded() {
  _bannerRetry.loaded = true;
  GetAnalytics().AdEvent(names::kShow, names::kBanner, names::kNetwork, names::kBannerShownPlacement);
  if (auto banner = CurrentBanner()) banner->Show();
}

void AdsManager::BannerFailedToLoad(const engine::AdError& /*error*/) {
  GetAnalytics().AdEvent(names::kFailedShow, names::kBanner, names::kNetwork, names::kBannerFailedPlacement);
  _bannerRetry.failed = true;
}

void AdsManager::BannerOpened() {
  GetAnalytics().AdEvent(names::kClicked, names::kBanner, names::kNetwork, names::kBannerClickedPlacement);
}

void AdsManager::BannerClosed() {}

void AdsManager::RewardedAdLoaded() {
  _rewardedRetry.loaded = true;
  GetAnalytics().AdEvent(names::kLoaded, names::kRewardedVideo, names::kNetwork, names::kGameplayPlacement);
  GetLog().Info("HandleRewardedAdLoaded event received");
}

void AdsManager::RewardedAdFailedToLoad(const engine::AdError& error) {
  GetLog().Info("HandleRewardedAdFailedToLoad event received with message: " + error.message);
  _rewardedRetry.failed = true;
}

void AdsManager::RewardedAdOpening() {
  GetAnalytics().AdEvent(names::kClicked, names::kRewardedVideo, names::kNetwork, names::kGameplayPlacement);
  GetLog().Info("HandleRewardedAdOpening event received");
}

void AdsManager::RewardedAdFailedToShow(const engine::AdError& error) {
  GetAnalytics().AdEvent(names::kFailedShow, names::kRewardedVideo, names::kNetwork, names::kGameplayPlacement);
  GetLog().Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
  RequestRewarded();
}

void AdsManager::RewardedAdClosed() {
  GetLog().Info("HandleRewardedAdClosed event received");
  RequestRewarded();
}

void AdsManager::UserEarnedReward(const engine::AdReward& reward) {
  GetLog().Info("HandleRewardedAdRewarded event received for " + DoubleText(reward.amount) + " " + reward.type);
  OnUserEarnedRewardsEvent.Raise();
}

void AdsManager::OnMobileAdsInitialized(const engine::AdInitStatus& initializationStatus) {
  GetLog().Info("OnMobileAdsInitialized:" + initializationStatus.text);
}
