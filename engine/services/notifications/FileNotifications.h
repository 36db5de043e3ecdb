#pragma once
// Desktop local notifications: the schedule is kept in a JSON file with the fire time of each
// notification (seconds since the Unix epoch), rewritten whole at every change. A desktop has
// no system tray to post to, so notifications whose time has come are logged as delivered and
// dropped when the service next starts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Status.h"
#include "engine/services/notifications/LocalNotifications.h"

namespace engine {

/// One entry of the stored schedule.
struct ScheduledNotification {
  int id = 0;
  Notification notification;
  double scheduledAt = 0.0;  ///< seconds since the Unix epoch
  double fireAt = 0.0;       ///< seconds since the Unix epoch
};

class FileNotifications final : public LocalNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";
  /// Seconds since the Unix epoch.
  using Clock = std::function<double()>;

  struct Options {
    Clock clock;  ///< empty: the system clock
    /// The answer a permission request gets (a desktop has no prompt).
    NotificationPermission permissionAnswer = NotificationPermission::Allowed;
  };

  /// Reads the schedule from `path` now; a missing file is an empty schedule, an unreadable
  /// one is logged, set aside as path + ".corrupt" and replaced. The log must outlive this.
  FileNotifications(std::string path, Log& log, Options options);
  FileNotifications(std::string path, Log& log) : FileNotifications(std::move(path), log, Options{}) {}

  NotificationPermission PermissionStatus() const override { return _permission; }

  /// The notifications still waiting, in the order they were scheduled.
  const std::vector<ScheduledNotification>& Pending() const { return _pending; }
  const std::string& Path() const { return _path; }

 protected:
  void DoInitialize(bool cancelPending) override;
  int DoSchedule(const Notification& notification) override;
  void DoCancelAll() override;
  void DoRequestPermission(PermissionCallback onDone) override;

 private:
  Status Load();
  void Save();
  double Now() const { return _clock(); }

  std::string _path;
  Log& _log;
  Clock _clock;
  NotificationPermission _permissionAnswer;
  NotificationPermission _permission = NotificationPermission::NotRequested;
  int _nextId = 1;
  std::vector<ScheduledNotification> _pending;
};

}  // namespace engine
