/*
 * Forms the common front of the notification service: a public call writes to the trace, if one is
 * set, and then hands over to the matching Do method. Schedule filters its input first and stops
 * at bad values, so DoSchedule receives only usable delays and valid UTF-8 in every string. The
 * permission name table serves both directions of text conversion.
 */
#include "engine/services/notifications/LocalNotifications.h"

#include <cmath>
#include <cstdint>

#include "engine/trace/Trace.h"

namespace engine {

namespace {
// A new permission value needs a row here, or ToString gives "Unknown" and the parser cannot read
// it back.
constexpr struct {
  NotificationPermission value;
  const char* name;
} kPermissionNames[] = {
    {NotificationPermission::NotRequested, "NotRequested"},
    {NotificationPermission::Allowed, "Allowed"},
    {NotificationPermission::Denied, "Denied"},
    {NotificationPermission::DeniedDontAskAgain, "DeniedDontAskAgain"},
    {NotificationPermission::RequestPending, "RequestPending"},
};

// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The whole sequence must fit: a lead byte with two followers at index 0 of a 2-byte string
    // fails, as 0 + 2 >= 2, before the loop reads past the end.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point for each count of extra bytes, which rejects overlong forms: C3 A9 gives
    // 0xE9 and passes the 0x80 minimum, while C0 80 gives 0 and fails.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

const char* ToString(NotificationPermission permission) {
  for (const auto& p : kPermissionNames)
    if (p.value == permission) return p.name;
  return "Unknown";
}

// The match is exact and case-sensitive; on failure out keeps its former value.
bool ParseNotificationPermission(const std::string& text, NotificationPermission& out) {
  for (const auto& p : kPermissionNames)
    if (text == p.name) {
      out = p.value;
      return true;
    }
  return false;
}

void LocalNotifications::Initialize(bool cancelPending) {
  if (_trace) _trace->Record("notification", {{"event", "initialize"}, {"cancelPending", cancelPending}});
  DoInitialize(cancelPending);
}

int LocalNotifications::Schedule(const Notification& notification) {
  // A NaN or negative delay has no fire time, and broken UTF-8 cannot be stored or posted:
  // refusing them keeps the stored schedule readable.
  if (!std::isfinite(notification.delaySeconds) || notification.delaySeconds < 0.0 ||
      !IsValidUtf8(notification.title) || !IsValidUtf8(notification.text) || !IsValidUtf8(notification.customData) ||
      !IsValidUtf8(notification.smallIcon) || !IsValidUtf8(notification.largeIcon)) {
    Record("refused");
    return 0;
  }
  // Recorded before the hand-over, so the trace shows the request ahead of anything the
  // implementation does.
  Record("schedule", &notification);
  return DoSchedule(notification);
}

int LocalNotifications::Schedule(const std::string& title, const std::string& text, double delaySeconds) {
  Notification n;
  n.title = title;
  n.text = text;
  n.delaySeconds = delaySeconds;
  return Schedule(n);
}

void LocalNotifications::CancelAll() {
  Record("cancel_all");
  DoCancelAll();
}

void LocalNotifications::RequestPermission(PermissionCallback onDone) {
  Record("permission_request");
  DoRequestPermission(std::move(onDone));
}

void LocalNotifications::Record(const char* event, const Notification* n) {
  if (!_trace) return;
  nlohmann::json fields = {{"event", event}};
  if (n) {
    fields["title"] = n->title;
    fields["text"] = n->text;
    fields["delay"] = std::isfinite(n->delaySeconds) ? nlohmann::json(n->delaySeconds) : nlohmann::json(nullptr);
  }
  _trace->Record("notification", std::move(fields));
}

}  // namespace engine
