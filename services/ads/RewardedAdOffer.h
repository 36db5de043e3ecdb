#pragma once
// The library's view of rewarded ads: whether one can be shown, and showing one for a
// placement. The game implements it over its ads manager; the library never sees the SDK.
#include <functional>
#include <string>

namespace Taloro::Ads {

class RewardedAdOffer {
 public:
  virtual ~RewardedAdOffer() = default;

  /// A rewarded ad is loaded and may be shown now. Main thread.
  virtual bool IsRewardedReady() const = 0;
  /// Shows the rewarded ad for placement if one is ready. onReward runs at most once, on the
  /// main thread, after the player earned the reward; never when the ad ended without one.
  virtual void ShowRewarded(const std::string& placement, std::function<void()> onReward) = 0;
};

}  // namespace Taloro::Ads
