/*
 * Stores calls in plain lists and counters; cancelling empties the pending list but leaves the
 * full history.
 */
#include "engine/services/notifications/RecordingNotifications.h"

namespace engine {

void RecordingNotifications::CompletePermissionRequest(NotificationPermission answer) {
  _permission = answer;
  // The callbacks are moved out first, so one that asks for permission again joins the next round
  // instead of growing the list being walked.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (auto& onDone : waiting)
    if (onDone) onDone(answer);
}

void RecordingNotifications::DoInitialize(bool cancelPending) {
  _initializations.push_back(cancelPending);
  if (cancelPending) _pending.clear();
}

int RecordingNotifications::DoSchedule(const Notification& notification) {
  Scheduled s{_nextId++, notification};
  _pending.push_back(s);
  _all.push_back(std::move(s));
  return _all.back().id;
}

void RecordingNotifications::DoCancelAll() {
  ++_cancelAllCount;
  _pending.clear();
}

void RecordingNotifications::DoRequestPermission(PermissionCallback onDone) {
  ++_permissionRequests;
  _waiting.push_back(std::move(onDone));
}

}  // namespace engine
