/*
 * Ties each public ad interface to a slot, the record the simulation works on. The ad owns its
 * slot but refers to the simulation weakly: tasks there can hold the ad, and a strong pointer back
 * would let the two keep each other alive. Objects must be owned by a shared_ptr before Load or
 * Show, since shared_from_this throws std::bad_weak_ptr otherwise.
 */
#pragma once
// The simulated network's ad objects: thin fronts over AdSimulation. Each keeps itself alive
// in the tasks the worker holds for it (shared_from_this), so a dropped ad still reports.
#include <memory>

#include "engine/services/ads/AdSimulation.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/RewardedAd.h"

namespace engine {

class SimulatedInterstitialAd final : public InterstitialAd,
                                      public std::enable_shared_from_this<SimulatedInterstitialAd> {
 public:
  explicit SimulatedInterstitialAd(std::weak_ptr<AdSimulation> sim)
      : _sim(std::move(sim)), _slot(AdType::Interstitial, *this) {}
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() const override;
  bool CanShowAd() const override;
  void Show() override;
  void Destroy() override;

 private:
  // Aliasing shared_ptr: it points at _slot but shares ownership of the whole ad, so holding the
  // slot keeps its events alive too.
  std::shared_ptr<SimAdSlot> Slot() { return {shared_from_this(), &_slot}; }
  std::weak_ptr<AdSimulation> _sim;
  SimAdSlot _slot;
};

class SimulatedRewardedAd final : public RewardedAd, public std::enable_shared_from_this<SimulatedRewardedAd> {
 public:
  explicit SimulatedRewardedAd(std::weak_ptr<AdSimulation> sim) : _sim(std::move(sim)), _slot(AdType::Rewarded, *this) {
    // Points into this object's own base class, which is built before _slot and outlives it, so
    // the pointer holds for the slot's whole life.
    _slot.earnedReward = &OnUserEarnedReward;
  }
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() const override;
  bool CanShowAd() const override;
  void Show(RewardCallback onReward) override;
  void Destroy() override;

 private:
  std::shared_ptr<SimAdSlot> Slot() { return {shared_from_this(), &_slot}; }
  std::weak_ptr<AdSimulation> _sim;
  SimAdSlot _slot;
};

class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  SimulatedBannerView(std::weak_ptr<AdSimulation> sim, AdSize size, BannerPosition position)
      : _sim(std::move(sim)), _slot(AdType::Banner, *this) {
    // Size() and Position() read these back without locking _sim, so they still answer after the
    // network is gone.
    _slot.size = size;
    _slot.position = position;
  }
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() const override;
  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  void Destroy() override;
  AdSize Size() const override { return _slot.size; }
  BannerPosition Position() const override { return _slot.position; }

 private:
  std::shared_ptr<SimAdSlot> Slot() { return {shared_from_this(), &_slot}; }
  std::weak_ptr<AdSimulation> _sim;
  SimAdSlot _slot;
};

}  // namespace engine
