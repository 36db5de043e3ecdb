#pragma once
// The rewarded-ad offer over AdsManager: the reward, which the SDK reports on its own
// thread, is handed to the main thread through MainThreadJobQueue.
#include "services/ads/RewardedAdOffer.h"

namespace engine {
class Log;
}

class AdsManagerRewardedOffer : public Taloro::Ads::RewardedAdOffer {
 public:
  /// log reports a reward that has no job queue to reach the main thread; it must outlive the offer.
  explicit AdsManagerRewardedOffer(engine::Log& log) : _log(&log) {}

  bool IsRewardedReady() const override;
  void ShowRewarded(const std::string& placement, std::function<void()> onReward,
                    std::function<void()> onNoReward = {}) override;
  /// Follows the live manager; without one there is nothing to follow.
  engine::Connection ListenToRewardedReadiness(std::function<void()> onChange) override;

 private:
  engine::Log* _log;
};
