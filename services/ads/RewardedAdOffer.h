#pragma once
// The library's view of rewarded ads: whether one can be shown, and showing one for a
// placement. The game implements it over its ads manager; the library never sees the SDK.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Taloro::Ads {

class RewardedAdOffer {
 public:
  virtual ~RewardedAdOffer() = default;

  /// A rewarded ad is loaded and may be shown now. Main thread.
  virtual bool IsRewardedReady() const = 0;
  /// Shows the rewarded ad for placement if one is ready. onReward runs at most once, on the
  /// main thread, after the player earned the reward; never when the ad ended without one.
  /// onNoReward (may be empty) runs instead, on the main thread, when the ad ended without a
  /// reward (closed early, failed to show, or none was ready).
  virtual void ShowRewarded(const std::string& placement, std::function<void()> onReward,
                            std::function<void()> onNoReward = {}) = 0;
  /// onChange runs on the main thread whenever IsRewardedReady changes, for as long as the
  /// connection is held; loads that change nothing do not call it.
  virtual engine::Connection ListenToRewardedReadiness(std::function<void()> onChange) = 0;
};

}  // namespace Taloro::Ads
