/*
 * Forwards each ad call to the simulation, as long as it still exists. Calls that load, show or
 * hide hand over an owning pointer from Slot(), which keeps the ad alive for work done later;
 * queries and Destroy pass the plain slot. Without a simulation, queries answer false and the
 * other calls do nothing.
 */
#include "engine/services/ads/SimulatedAds.h"

namespace engine {

// Every call finds the network first: one that was shut down leaves the ad inert.

void SimulatedInterstitialAd::Load(const std::string& adUnitId) {
  // The locked pointer also keeps the simulation alive until the call returns.
  if (auto sim = _sim.lock()) sim->Load(Slot(), adUnitId);
}
bool SimulatedInterstitialAd::IsLoaded() const {
  auto sim = _sim.lock();
  // The null test must come first, as an expired network leaves sim empty.
  return sim && sim->IsLoaded(_slot);
}
bool SimulatedInterstitialAd::CanShowAd() const {
  auto sim = _sim.lock();
  return sim && sim->CanShow(_slot);
}
void SimulatedInterstitialAd::Show() {
  // An interstitial has no reward, so the callback's place is filled with nullptr.
  if (auto sim = _sim.lock()) sim->Show(Slot(), nullptr);
}
void SimulatedInterstitialAd::Destroy() {
  if (auto sim = _sim.lock()) sim->Destroy(_slot);
}

void SimulatedRewardedAd::Load(const std::string& adUnitId) {
  if (auto sim = _sim.lock()) sim->Load(Slot(), adUnitId);
}
bool SimulatedRewardedAd::IsLoaded() const {
  auto sim = _sim.lock();
  return sim && sim->IsLoaded(_slot);
}
bool SimulatedRewardedAd::CanShowAd() const {
  auto sim = _sim.lock();
  return sim && sim->CanShow(_slot);
}
void SimulatedRewardedAd::Show(RewardCallback onReward) {
  // With the network gone, onReward is destroyed without being called.
  if (auto sim = _sim.lock()) sim->Show(Slot(), std::move(onReward));
}
void SimulatedRewardedAd::Destroy() {
  if (auto sim = _sim.lock()) sim->Destroy(_slot);
}

void SimulatedBannerView::Load(const std::string& adUnitId) {
  if (auto sim = _sim.lock()) sim->Load(Slot(), adUnitId);
}
bool SimulatedBannerView::IsLoaded() const {
  auto sim = _sim.lock();
  return sim && sim->IsLoaded(_slot);
}
void SimulatedBannerView::Show() {
  // Show and Hide are one operation with opposite flags.
  if (auto sim = _sim.lock()) sim->SetBannerShown(Slot(), true);
}
void SimulatedBannerView::Hide() {
  if (auto sim = _sim.lock()) sim->SetBannerShown(Slot(), false);
}
bool SimulatedBannerView::IsVisible() const {
  auto sim = _sim.lock();
  return sim && sim->IsBannerVisible(_slot);
}
void SimulatedBannerView::Destroy() {
  if (auto sim = _sim.lock()) sim->Destroy(_slot);
}

}  // namespace engine
