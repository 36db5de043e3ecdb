#pragma once
// The game's one front to the haptics service: five kinds of request and the service's
// global switch. Callers reach it through Current.
#include "engine/core/Ref.h"
#include "flow/state/PluginSystem.h"

namespace engine {
class HapticsDevice;
}

class HapticSystem : public Taloro::PluginSystem {
 public:
  /// The HapticSystem created last.
  static engine::Ref<HapticSystem> Current;

  void Awake() override;

  /// Each makes exactly one request; the service and its switch decide whether it vibrates.
  void ActivateLight();
  void ActivateMedium();
  void ActivateHeavy();
  void ActivateWin();
  void ActivateFail();

  /// Sets the service's global switch.
  void HapticsAllowed(bool vibration);
  /// Flips _isVibration into the service's switch; when it turns on, a heavy impact as a sample.
  void ToogleHaptic();

 private:
  /// The installed haptics service; logs once when there is none.
  engine::HapticsDevice* Device();

  bool _isVibration = false;
  bool _reportedMissing = false;
};
