/*
 * Records shows, the latest reward callback and a banner's wanted visibility under each ad's
 * mutex, for a test to replay or query.
 */
#include "engine/services/ads/RecordingAds.h"

namespace engine {

void RecordingRewardedAd::Show(RewardCallback onReward) {
  // Takes the same non-recursive mutex, so it must finish before the lock below.
  NoteShow();
  std::lock_guard lock(_mutex);
  _onReward = std::move(onReward);
}

void RecordingRewardedAd::SimulateReward(const AdReward& reward, bool eventFirst) {
  RewardCallback onReward;
  {
    std::lock_guard lock(_mutex);
    // Copied so it runs unlocked: a handler may then call Show again without deadlock.
    onReward = _onReward;
  }
  if (eventFirst) OnUserEarnedReward.Raise(reward);
  if (onReward) onReward(reward);
  if (!eventFirst) OnUserEarnedReward.Raise(reward);
}

void RecordingBannerView::Show() {
  std::lock_guard lock(_mutex);
  _wantVisible = true;
  ++_shows;
}

void RecordingBannerView::Hide() {
  std::lock_guard lock(_mutex);
  _wantVisible = false;
}

bool RecordingBannerView::IsVisible() const {
  std::lock_guard lock(_mutex);
  return _wantVisible && _loaded && !_destroyed;
}

int RecordingBannerView::ShowCount() const {
  std::lock_guard lock(_mutex);
  return _shows;
}

}  // namespace engine
