/*
 * Passes the game's haptic requests on to the world's HapticsDevice. Device() looks the service up
 * anew for each request and gives null when there is none, in which case the request is dropped.
 */
#include "services/haptics/HapticSystem.h"

#include "engine/scene/World.h"
#include "engine/services/haptics/HapticsDevice.h"

engine::Ref<HapticSystem> HapticSystem::Current;

// A later instance replaces an earlier one as Current.
void HapticSystem::Awake() { Current = engine::RefOf(this); }

engine::HapticsDevice* HapticSystem::Device() {
  auto* device = GetWorld().Find<engine::HapticsDevice>();
  if (!device && !_reportedMissing) {
    _reportedMissing = true;
    GetLog().Warning("HapticSystem: no haptics service installed; haptic requests are dropped");
  }
  return device;
}

void HapticSystem::ActivateLight() {
  if (auto* d = Device()) d->Light();
}

void HapticSystem::ActivateMedium() {
  if (auto* d = Device()) d->Medium();
}

void HapticSystem::ActivateHeavy() {
  if (auto* d = Device()) d->Heavy();
}

void HapticSystem::ActivateWin() {
  if (auto* d = Device()) d->Success();
}

void HapticSystem::ActivateFail() {
  if (auto* d = Device()) d->Failure();
}

void HapticSystem::HapticsAllowed(bool vibration) {
  if (auto* d = Device()) d->SetEnabled(vibration);
}

void HapticSystem::ToogleHaptic() {
  // The flag starts false, so the first call turns vibration on. The switch must be set before the
  // sample, or the service would still be off when the impact is requested.
  _isVibration = !_isVibration;
  HapticsAllowed(_isVibration);
  if (_isVibration) ActivateHeavy();
}
