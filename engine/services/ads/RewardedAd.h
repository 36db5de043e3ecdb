#pragma once
// A full-screen ad the player chooses to watch for a reward. One object loads once and shows once.
#include <functional>
#include <string>

#include "engine/services/ads/AdEvents.h"

namespace engine {

class RewardedAd : public AdEvents {
 public:
  using RewardCallback = std::function<void(const AdReward&)>;

  /// Loads an ad for the ad unit; ends in OnAdLoaded or OnAdFailedToLoad.
  virtual void Load(const std::string& adUnitId) = 0;
  /// Loaded content is held (shown or not).
  virtual bool IsLoaded() const = 0;
  /// Loaded and not shown yet: Show would open it.
  virtual bool CanShowAd() const = 0;
  /// Opens the ad. When the player earns the reward, onReward (may be empty) and then
  /// OnUserEarnedReward run, both before OnAdClosed; no reward, neither runs.
  virtual void Show(RewardCallback onReward) = 0;
  /// Releases the ad: no more events or reward; a shown ad leaves the screen.
  virtual void Destroy() = 0;

  SdkEvent<const AdReward&> OnUserEarnedReward;  ///< the player watched enough to earn the reward
};

}  // namespace engine
