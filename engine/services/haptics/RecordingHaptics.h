#pragma once
// Haptics for tests: keeps every request that got past the switch.
#include <algorithm>
#include <vector>

#include "engine/services/haptics/HapticsDevice.h"

namespace engine {

class RecordingHaptics final : public HapticsDevice {
 public:
  /// The delivered requests, in order.
  const std::vector<HapticType>& Played() const { return _played; }
  int Count(HapticType type) const { return static_cast<int>(std::count(_played.begin(), _played.end(), type)); }
  void Clear() { _played.clear(); }

 protected:
  void Play(HapticType type) override { _played.push_back(type); }

 private:
  std::vector<HapticType> _played;
};

}  // namespace engine
