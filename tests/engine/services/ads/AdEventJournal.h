#pragma once
// Collects the events of ad objects from any thread, with the thread each arrived on.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/RewardedAd.h"

namespace servicestest {

class AdEventJournal {
 public:
  void Add(std::string event) {
    std::lock_guard lock(_mutex);
    _events.push_back(std::move(event));
    _threads.push_back(std::this_thread::get_id());
  }
  /// The events so far, and forgets them.
  std::vector<std::string> Take() {
    std::lock_guard lock(_mutex);
    _threads.clear();
    return std::exchange(_events, {});
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(_mutex);
    return _threads;
  }

  /// Journals every event of the ad as "name" or "name:detail".
  void Watch(engine::AdEvents& ad) {
    ad.OnAdLoaded.Add([this] { Add("loaded"); });
    ad.OnAdFailedToLoad.Add(
        [this](const engine::AdError& e) { Add(std::string("failed_to_load:") + ToString(e.code)); });
    ad.OnAdOpening.Add([this] { Add("opening"); });
    ad.OnAdClosed.Add([this] { Add("closed"); });
    ad.OnAdFailedToShow.Add(
        [this](const engine::AdError& e) { Add(std::string("failed_to_show:") + ToString(e.code)); });
    ad.OnAdClicked.Add([this] { Add("clicked"); });
    ad.OnAdImpression.Add([this] { Add("impression"); });
    ad.OnAdPaid.Add([this](const engine::AdValue&) { Add("paid"); });
  }
  void Watch(engine::RewardedAd& ad) {
    Watch(static_cast<engine::AdEvents&>(ad));
    ad.OnUserEarnedReward.Add([this](const engine::AdReward& r) { Add("earned:" + r.type); });
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _events;
  std::vector<std::thread::id> _threads;
};

}  // namespace servicestest
