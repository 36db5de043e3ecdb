#pragma once
// The advertising SDK. Ad objects are shared: the SDK keeps an ad alive while it has work for
// it (a load in flight, an ad on screen), so an ad the game drops still reports its close.
// Events and callbacks may arrive on another thread than the game's.
#include <functional>
#include <memory>

#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/RewardedAd.h"

namespace engine {

class AdsSdk {
 public:
  using InitCallback = std::function<void(const AdInitStatus&)>;

  virtual ~AdsSdk() = default;

  /// Starts the SDK; onDone (may be empty) gets the status. Ads may be requested before it ends.
  virtual void Initialize(InitCallback onDone) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial() = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded() = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(AdSize size, BannerPosition position) = 0;
  /// Opens the mediation test suite (a debugging screen of the SDK).
  virtual void OpenMediationTestSuite() = 0;
};

}  // namespace engine
