#pragma once
// The one place where the game talks to the advertising SDK: keeps an interstitial, a
// rewarded ad and a banner loaded, reports every ad event to analytics, and offers the
// rest of the game a small static interface. Lives for the whole run; the first manager
// created wins, later copies remove their own component.
//
// Threads: the SDK calls the handlers, the reward callback and the initialisation callback
// on a thread of its own. They only log, report analytics, request new ads and raise the
// two events (whose listeners run on that thread too); game state is reached only through
// MainThreadJobQueue. The static operations belong to the main thread: they read the game
// clock. A callback that arrives once the manager is gone does nothing.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/services/ads/AdsSdk.h"
#include "engine/services/ads/SdkEvent.h"
#include "services/ads/AdsData.h"
#include "services/ads/CallbackGate.h"

namespace engine {
class DeviceIdentity;
}

class AdsManager : public engine::Component {
 public:
  AdsManager() = default;
  ~AdsManager() override;

  // ---- Static interface: with no manager the shows do nothing and the queries say false.
  static bool IsRewardedAvailable();
  /// Shows the rewarded ad if one can be shown. onComplete (may be empty) runs at most once,
  /// on the SDK's thread, when the player earned the reward; placementID names the placement
  /// in the reward's analytics event. onNoReward (may be empty) runs instead when the ad
  /// ended without a reward: closed early, failed to show, or none could be shown (then at
  /// once, on the caller's thread). Exactly one of the two runs for a call that shows.
  static void ShowRewarded(std::function<void()> onComplete, const std::string& placementID = {},
                           std::function<void()> onNoReward = {});
  static bool IsInterstialAvailable();
  static void ShowInterstitial();
  /// An interstitial is on screen: opened and not yet closed. While it shows, the game
  /// under it cannot be seen or pressed.
  static bool IsInterstitialOnScreen();
  /// Each shows the interstitial once its delay has passed since the last full-screen ad.
  static void TryShowNormalTimedInterstitial();
  static void TryShowMediumTimedInterstitial();
  static void TryShowShortTimedInterstitial();
  static void requestAndShowBanner();
  static void DestroyAds();
  /// The MD5 digest of the device identifier, 32 lower-case hexadecimal digits. Needs no manager.
  static std::string GetDeviceID(engine::DeviceIdentity& device);
  /// The same through the world's device identity; empty, with an error logged, when none is installed.
  static std::string GetDeviceID(engine::World& world);
  /// The one live manager, or null. Main thread.
  static AdsManager* instance();

  // ---- Instance operations.
  void RequestInterstitial();
  void RequestRewarded();
  void RequestBanner();
  /// Destroys the banner view while the manager's object exists.
  void TryDestroy();
  void OpenTestSuit();
  void ShowMediationTestSuite();

  // ---- SDK event handlers (any thread).
  void InterstialLoaded();
  void InterstialFailedToLoad(const engine::AdError& error);
  void InterstialOpened();
  void InterstialClosed();
  void BannerLoaded();
  void BannerFailedToLoad(const engine::AdError& error);
  void BannerOpened();
  void BannerClosed();
  void RewardedAdLoaded();
  void RewardedAdFailedToLoad(const engine::AdError& error);
  void RewardedAdOpening();
  void RewardedAdFailedToShow(const engine::AdError& error);
  void RewardedAdClosed();
  void UserEarnedReward(const engine::AdReward& reward);
  void OnMobileAdsInitialized(const engine::AdInitStatus& initializationStatus);

  void Awake() override;
  void Start() override;
  /// Main thread: failed loads are requested again once their delay has passed, and a
  /// change of rewarded readiness is announced.
  void Update() override;
  void OnDestroy() override;
  void OnDebugGui() override;

  /// Game-clock seconds when ShowInterstitial or ShowRewarded last asked the SDK to show; 0 until then.
  float LastInterstitialShowTime() const { return _lastInterstitialShowTime.load(); }

  // Editor data.
  float NormalInterstitialDelay = 0.0f;
  float MediumInterstitialDelay = 0.0f;
  float ShortInterstitialDelay = 0.0f;
  std::shared_ptr<const ::AdsData> AdsData;
  bool DebugTestSuit = false;

  /// First and longest delay before a failed load is requested again, in unscaled seconds;
  /// each failure in a row doubles the delay, a load resets it.
  static constexpr float kFirstRetryDelay = 2.0f;
  static constexpr float kMaxRetryDelay = 60.0f;

  /// Main thread, from Update: a rewarded ad became ready (true) or stopped being ready.
  engine::Event<bool> OnRewardedAvailabilityChanged;

  /// Raised on the SDK's thread; no game code listens, only scene bindings.
  engine::SdkEvent<> OnUserEarnedRewardsEvent;
  engine::SdkEvent<> OnIntersticialClose;

 private:
  class Lease;
  /// The live manager with a pass through its gate, so it cannot go while in use.
  static Lease Live();
  void TryShowTimedInterstitial(float delay);
  /// Wraps a handler so that it runs only while this manager lives.
  template <class... Args>
  std::function<void(Args...)> Gated(void (AdsManager::*handler)(Args...));
  void Shutdown();
  std::shared_ptr<engine::InterstitialAd> CurrentInterstitial() const;
  std::shared_ptr<engine::RewardedAd> CurrentRewarded() const;
  std::shared_ptr<engine::BannerView> CurrentBanner() const;

  // Set in Awake, read by the handlers on any thread afterwards.
  ::AdsData::PlatformSpecific credentials;
  engine::AdsSdk* _sdk = nullptr;
  std::thread::id _mainThread;

  // Replaced by requests that handlers make on the SDK's thread.
  mutable std::mutex _adsMutex;
  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::RewardedAd> rewardedAd;

  std::atomic<float> _lastInterstitialShowTime{0.0f};
  std::atomic<bool> _interstitialOnScreen{false};  ///< set and cleared by the SDK's handlers

  /// The retry of one ad kind. The handlers only raise the flags; the delay and the due
  /// time belong to the main thread.
  struct Retry {
    std::atomic<bool> failed{false};
    std::atomic<bool> loaded{false};
    float delay = 0.0f;
    double dueAt = -1.0;  ///< unscaled clock; negative when no retry is waiting
  };
  void RunRetry(Retry& retry, void (AdsManager::*request)());
  Retry _interstitialRetry;
  Retry _rewardedRetry;
  Retry _bannerRetry;
  /// Seconds of unscaled frame time since this manager started; repeatable headless.
  double _unscaledClock = 0.0;
  bool _rewardedWasReady = false;
  std::shared_ptr<CallbackGate> _gate = std::make_shared<CallbackGate>();
  bool _isInstance = false;
};
