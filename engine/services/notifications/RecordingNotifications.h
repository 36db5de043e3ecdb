#pragma once
// Local notifications for tests: keeps every call; a permission request waits until the test
// answers it with CompletePermissionRequest.
#include <vector>

#include "engine/services/notifications/LocalNotifications.h"

namespace engine {

class RecordingNotifications final : public LocalNotifications {
 public:
  struct Scheduled {
    int id;
    Notification notification;
  };

  NotificationPermission PermissionStatus() const override { return _permission; }
  /// Sets the status the next queries see.
  void SetPermission(NotificationPermission permission) { _permission = permission; }
  /// Answers every waiting permission request with `answer`, which becomes the status.
  void CompletePermissionRequest(NotificationPermission answer);

  /// Pending notifications: scheduled and not cancelled since.
  const std::vector<Scheduled>& Pending() const { return _pending; }
  /// Every notification ever scheduled, cancelled or not.
  const std::vector<Scheduled>& AllScheduled() const { return _all; }
  /// The cancelPending flag of each Initialize call.
  const std::vector<bool>& Initializations() const { return _initializations; }
  int CancelAllCount() const { return _cancelAllCount; }
  int PermissionRequestCount() const { return _permissionRequests; }
  std::size_t WaitingPermissionRequests() const { return _waiting.size(); }

 protected:
  void DoInitialize(bool cancelPending) override;
  int DoSchedule(const Notification& notification) override;
  void DoCancelAll() override;
  void DoRequestPermission(PermissionCallback onDone) override;

 private:
  NotificationPermission _permission = NotificationPermission::NotRequested;
  std::vector<Scheduled> _pending;
  std::vector<Scheduled> _all;
  std::vector<bool> _initializations;
  std::vector<PermissionCallback> _waiting;
  int _nextId = 1;
  int _cancelAllCount = 0;
  int _permissionRequests = 0;
};

}  // namespace engine
