#pragma once
// Reminder notifications: three are scheduled whenever the app loses focus (24, 48 and 72
// hours ahead, each with a randomly drawn text) and all are dropped when it regains focus.
#include "engine/scene/Component.h"

namespace engine {
class LocalNotifications;
}

class VimmoNotifications : public engine::Component {
 public:
  /// The app starts with focus but no focus change is reported for it: treat the start of a
  /// focused scene as the first focus gain.
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  engine::LocalNotifications* Service();
  void ScheduleReminders(engine::LocalNotifications& service);

  bool _reportedMissing = false;
};
