#pragma once
// A full-screen ad shown between phases of play. One object loads once and shows once.
#include <string>

#include "engine/services/ads/AdEvents.h"

namespace engine {

class InterstitialAd : public AdEvents {
 public:
  /// Loads an ad for the ad unit; ends in OnAdLoaded or OnAdFailedToLoad.
  virtual void Load(const std::string& adUnitId) = 0;
  /// Loaded content is held (shown or not).
  virtual bool IsLoaded() const = 0;
  /// Loaded and not shown yet: Show would open it.
  virtual bool CanShowAd() const = 0;
  /// Opens the ad (OnAdOpening … OnAdClosed), or reports OnAdFailedToShow.
  virtual void Show() = 0;
  /// Releases the ad: no more events; a shown ad leaves the screen.
  virtual void Destroy() = 0;
};

}  // namespace engine
