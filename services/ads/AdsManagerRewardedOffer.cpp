#include "services/ads/AdsManagerRewardedOffer.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"

bool AdsManagerRewardedOffer::IsRewardedReady() const { return AdsManager::IsRewardedAvailable(); }

namespace {
/// Hands a callback from the SDK's thread to the main thread; logs when that is impossible.
std::function<void()> OnMainThread(std::function<void()> fn, engine::Log* log, std::string what) {
  if (!fn) return {};
  return [fn = std::move(fn), log, what = std::move(what)] {
    auto jobs = MainThreadJobQueue::Current();
    if (!jobs) {
      log->Error("AdsManagerRewardedOffer: no MainThreadJobQueue; " + what + " is lost");
      return;
    }
    jobs->AddJob(fn);
  };
}
}  // namespace

void AdsManagerRewardedOffer::ShowRewarded(const std::string& placement, std::function<void()> onReward,
                                           std::function<void()> onNoReward) {
  // The SDK's thread: the outcome is only queued; it runs at the main thread's next drain.
  AdsManager::ShowRewarded(OnMainThread(std::move(onReward), _log, "the reward for " + placement), placement,
                           OnMainThread(std::move(onNoReward), _log, "the end of the ad for " + placement));
}

engine::Connection AdsManagerRewardedOffer::ListenToRewardedReadiness(std::function<void()> onChange) {
  AdsManager* manager = AdsManager::instance();
  if (!manager) return {};
  return engine::Connect(manager->OnRewardedAvailabilityChanged, [onChange = std::move(onChange)](bool) {
    if (onChange) onChange();
  });
}
