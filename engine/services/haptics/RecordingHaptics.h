#pragma once
// Haptics without a device (tests, headless runs): keeps the latest requests that got past
// the switch, a bounded history so a long run does not grow with every buzz.
#include <algorithm>
#include <cstddef>
#include <deque>

#include "engine/services/haptics/HapticsDevice.h"

namespace engine {

class RecordingHaptics final : public HapticsDevice {
 public:
  static constexpr std::size_t kHistory = 4096;
  /// The latest delivered requests, in order; at most kHistory of them.
  const std::deque<HapticType>& Played() const { return _played; }
  int Count(HapticType type) const { return static_cast<int>(std::count(_played.begin(), _played.end(), type)); }
  void Clear() { _played.clear(); }

 protected:
  void Play(HapticType type) override {
    _played.push_back(type);
    if (_played.size() > kHistory) _played.pop_front();
  }

 private:
  std::deque<HapticType> _played;
};

}  // namespace engine
