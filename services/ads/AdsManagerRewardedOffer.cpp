#include "services/ads/AdsManagerRewardedOffer.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"

bool AdsManagerRewardedOffer::IsRewardedReady() const { return AdsManager::IsRewardedAvailable(); }

void AdsManagerRewardedOffer::ShowRewarded(const std::string& placement, std::function<void()> onReward) {
  AdsManager::ShowRewarded(
      [onReward = std::move(onReward), log = _log, placement] {
        // The SDK's thread: the reward is only queued; it runs at the main thread's next drain.
        auto jobs = MainThreadJobQueue::Current();
        if (!jobs) {
          log->Error("AdsManagerRewardedOffer: no MainThreadJobQueue; the reward for " + placement + " is lost");
          return;
        }
        if (onReward) jobs->AddJob(onReward);
      },
      placement);
}
