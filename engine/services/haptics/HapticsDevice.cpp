/*
 * Gates haptic requests before they reach a concrete device: while enabled, Request records the
 * type's name in the trace, if one is set, then calls Play.
 */
#include "engine/services/haptics/HapticsDevice.h"

#include "engine/trace/Trace.h"

namespace engine {

const char* ToString(HapticType type) {
  switch (type) {
    case HapticType::Light: return "light";
    case HapticType::Medium: return "medium";
    case HapticType::Heavy: return "heavy";
    case HapticType::Success: return "success";
    case HapticType::Failure: return "failure";
  }
  return "unknown";
}

void HapticsDevice::Request(HapticType type) {
  if (!_enabled) return;
  if (_trace) _trace->Record("haptic", {{"type", ToString(type)}});
  Play(type);
}

}  // namespace engine
