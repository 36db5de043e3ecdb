#pragma once
// The local-notification service: reminders scheduled some seconds from now, posted by the
// system while the game is not running, and the permission to post them.
#include <functional>
#include <string>

namespace engine {

class Trace;

/// Where the player stands on the permission to post notifications.
enum class NotificationPermission { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending };

/// "NotRequested", "Allowed", "Denied", "DeniedDontAskAgain", "RequestPending".
const char* ToString(NotificationPermission permission);
/// The inverse of ToString; false for any other text.
bool ParseNotificationPermission(const std::string& text, NotificationPermission& out);

/// One notification to schedule.
struct Notification {
  std::string title;          ///< UTF-8, sent as it stands
  std::string text;           ///< UTF-8, sent as it stands
  double delaySeconds = 0.0;  ///< from now; must be finite and not negative
  std::string smallIcon;      ///< icon name; empty: none
  std::string largeIcon;      ///< icon name; empty: none
  std::string customData;     ///< handed back to the app when the player taps it
};

class LocalNotifications {
 public:
  using PermissionCallback = std::function<void(NotificationPermission)>;

  virtual ~LocalNotifications() = default;

  /// Starts the service; with cancelPending, every notification scheduled before is dropped.
  void Initialize(bool cancelPending);
  /// Schedules a notification; returns its id, or 0 when the request was refused (bad delay).
  int Schedule(const Notification& notification);
  /// Schedules a notification without icons or custom data.
  int Schedule(const std::string& title, const std::string& text, double delaySeconds);
  /// Drops every scheduled notification.
  void CancelAll();
  /// The permission as known now (no prompt).
  virtual NotificationPermission PermissionStatus() const = 0;
  /// Asks for the permission; onDone gets the answer, possibly before this returns.
  void RequestPermission(PermissionCallback onDone);

  /// Where calls are recorded as "notification"; none by default. The trace must outlive this.
  void SetTrace(Trace* trace) { _trace = trace; }

 protected:
  virtual void DoInitialize(bool cancelPending) = 0;
  /// Called only with a finite, non-negative delay; returns the new id (> 0).
  virtual int DoSchedule(const Notification& notification) = 0;
  virtual void DoCancelAll() = 0;
  virtual void DoRequestPermission(PermissionCallback onDone) = 0;

 private:
  void Record(const char* event, const Notification* n = nullptr);
  Trace* _trace = nullptr;
};

}  // namespace engine
