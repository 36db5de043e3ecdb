#pragma once
// The haptics service: five kinds of feedback and one global switch for the run of the app.
// While the switch is off every request is ignored.
#include <string>

namespace engine {

class Trace;

enum class HapticType { Light, Medium, Heavy, Success, Failure };

/// "light", "medium", "heavy", "success", "failure".
const char* ToString(HapticType type);

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;

  /// Light impact.
  void Light() { Request(HapticType::Light); }
  /// Medium impact.
  void Medium() { Request(HapticType::Medium); }
  /// Heavy impact.
  void Heavy() { Request(HapticType::Heavy); }
  /// Success pattern.
  void Success() { Request(HapticType::Success); }
  /// Failure pattern.
  void Failure() { Request(HapticType::Failure); }
  /// Plays one kind unless the switch is off; delivered requests go to the trace as "haptic".
  void Request(HapticType type);

  /// The global switch; on at start.
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool IsEnabled() const { return _enabled; }

  /// Where delivered requests are recorded; none by default. The trace must outlive this.
  void SetTrace(Trace* trace) { _trace = trace; }

 protected:
  /// Makes the device vibrate; called only while the switch is on.
  virtual void Play(HapticType type) = 0;

 private:
  bool _enabled = true;
  Trace* _trace = nullptr;
};

}  // namespace engine
