#pragma once
// The events every ad object raises, on whatever thread the SDK calls back on.
#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/SdkEvent.h"

namespace engine {

class AdEvents {
 public:
  AdEvents() = default;
  AdEvents(const AdEvents&) = delete;
  AdEvents& operator=(const AdEvents&) = delete;
  virtual ~AdEvents() = default;

  SdkEvent<> OnAdLoaded;                      ///< the ad loaded and can be shown
  SdkEvent<const AdError&> OnAdFailedToLoad;  ///< the load failed (no fill, network, bad id)
  SdkEvent<> OnAdOpening;                     ///< full-screen content opened (a banner: after a click)
  SdkEvent<> OnAdClosed;                      ///< full-screen content closed
  SdkEvent<const AdError&> OnAdFailedToShow;  ///< a show request failed; nothing was shown
  SdkEvent<> OnAdClicked;                     ///< the player clicked the ad
  SdkEvent<> OnAdImpression;                  ///< the ad was seen
  SdkEvent<const AdValue&> OnAdPaid;          ///< the impression earned this much
};

}  // namespace engine
