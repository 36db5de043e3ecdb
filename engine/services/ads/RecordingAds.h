#pragma once
// Ad objects for tests: they record what the game asks and raise each event only when the
// test says so, from whatever thread the test calls on.
#include <mutex>
#include <string>

#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/RewardedAd.h"

namespace engine {

/// What every recording ad shares: the calls it saw, its load state, and the event triggers.
template <class Base>
class RecordingAd : public Base {
 public:
  void Load(const std::string& adUnitId) override {
    std::lock_guard lock(_mutex);
    ++_loads;
    _adUnitId = adUnitId;
    _loaded = false;
  }
  bool IsLoaded() const override {
    std::lock_guard lock(_mutex);
    return _loaded && !_destroyed;
  }
  void Destroy() override {
    std::lock_guard lock(_mutex);
    _destroyed = true;
  }

  /// Marks the ad loaded, then raises OnAdLoaded.
  void SimulateLoaded() {
    SetLoaded(true);
    this->OnAdLoaded.Raise();
  }
  void SimulateFailedToLoad(const AdError& error = {AdErrorCode::NoFill, "No fill."}) {
    SetLoaded(false);
    this->OnAdFailedToLoad.Raise(error);
  }
  void SimulateOpening() { this->OnAdOpening.Raise(); }
  void SimulateClosed() { this->OnAdClosed.Raise(); }
  void SimulateFailedToShow(const AdError& error = {AdErrorCode::InternalError, "The ad failed to show."}) {
    this->OnAdFailedToShow.Raise(error);
  }
  void SimulateClicked() { this->OnAdClicked.Raise(); }
  void SimulateImpression() { this->OnAdImpression.Raise(); }
  void SimulatePaid(const AdValue& value = {1000, "USD"}) { this->OnAdPaid.Raise(value); }

  int LoadCount() const {
    std::lock_guard lock(_mutex);
    return _loads;
  }
  std::string LastAdUnitId() const {
    std::lock_guard lock(_mutex);
    return _adUnitId;
  }
  bool IsDestroyed() const {
    std::lock_guard lock(_mutex);
    return _destroyed;
  }
  /// Sets the loaded state without raising anything.
  void SetLoaded(bool loaded) {
    std::lock_guard lock(_mutex);
    _loaded = loaded;
  }

 protected:
  mutable std::mutex _mutex;
  bool _loaded = false;
  bool _destroyed = false;

 private:
  int _loads = 0;
  std::string _adUnitId;
};

/// Shared by the two full-screen kinds: can-show and the shows made.
template <class Base>
class RecordingFullScreenAd : public RecordingAd<Base> {
 public:
  /// Loaded, not shown since, not destroyed.
  bool CanShowAd() const override {
    std::lock_guard lock(this->_mutex);
    return this->_loaded && !this->_destroyed && !_shown;
  }
  int ShowCount() const {
    std::lock_guard lock(this->_mutex);
    return _shows;
  }

 protected:
  void NoteShow() {
    std::lock_guard lock(this->_mutex);
    ++_shows;
    _shown = true;
  }

 private:
  int _shows = 0;
  bool _shown = false;
};

class RecordingInterstitialAd final : public RecordingFullScreenAd<InterstitialAd> {
 public:
  void Show() override { NoteShow(); }
};

class RecordingRewardedAd final : public RecordingFullScreenAd<RewardedAd> {
 public:
  void Show(RewardCallback onReward) override;
  /// The player earned the reward: the callback of the last Show, then OnUserEarnedReward
  /// (or the other way round when eventFirst).
  void SimulateReward(const AdReward& reward = {"coins", 1.0}, bool eventFirst = false);

 private:
  RewardCallback _onReward;
};

class RecordingBannerView final : public RecordingAd<BannerView> {
 public:
  RecordingBannerView(AdSize size, BannerPosition position) : _size(size), _position(position) {}
  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  AdSize Size() const override { return _size; }
  BannerPosition Position() const override { return _position; }
  int ShowCount() const;

 private:
  AdSize _size;
  BannerPosition _position;
  bool _wantVisible = false;
  int _shows = 0;
};

}  // namespace engine
