/*
 * Keeps scheduled notifications in memory and mirrors them to a JSON file. The constructor fills
 * the list through Load, and the Do methods change it and call Save, so a later run resumes with
 * the same entries, permission and next id. Entries whose fire time has passed leave the list in
 * DoInitialize; there is no timer. Save and Load must agree on the field names.
 */
#include "engine/services/notifications/FileNotifications.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "engine/services/files/AtomicWrite.h"

namespace engine {

namespace {

// Wall-clock time is used because fire times are compared across runs; double seconds keep the
// fraction, so 1500 ms reads as 1.5.
double SystemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

Status ReadEntry(const JsonFields& f, ScheduledNotification& e) {
  Notification& n = e.notification;
  if (auto st = f.Int("id", e.id); !st) return st;
  if (auto st = f.String("title", n.title); !st) return st;
  if (auto st = f.String("text", n.text); !st) return st;
  if (auto st = f.String("smallIcon", n.smallIcon, false); !st) return st;
  if (auto st = f.String("largeIcon", n.largeIcon, false); !st) return st;
  if (auto st = f.String("customData", n.customData, false); !st) return st;
  return Status::Ok();
}

}  // namespace

FileNotifications::FileNotifications(std::string path, Log& log, Options options)
    : _path(std::move(path)),
      _log(log),
      _clock(options.clock ? std::move(options.clock) : Clock(SystemNow)),
      _permissionAnswer(options.permissionAnswer) {
  // Load may stop halfway with entries, permission and next id already taken from the file, so all
  // three are reset below. The file is moved aside because the next Save would otherwise overwrite
  // it; a failed rename only sets ec and does not throw.
  if (auto st = Load(); !st) {
    _log.Warning(st.error() + "; the notification schedule starts empty");
    std::error_code ec;
    std::filesystem::rename(_path, _path + ".corrupt", ec);
    _pending.clear();
    _nextId = 1;
    _permission = NotificationPermission::NotRequested;
  }
}

Status FileNotifications::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(_path, ec)) return Status::Ok();
  nlohmann::json doc;
  if (auto st = ReadJsonFile(_path, doc); !st) return st;
  if (!doc.is_object()) return Status::Fail(_path + ": must hold a JSON object");
  const JsonFields top(_path, doc);

  std::string permission = ToString(NotificationPermission::NotRequested);
  if (auto st = top.String("permission", permission, false); !st) return st;
  if (!ParseNotificationPermission(permission, _permission))
    return top.Fail("permission", "is not a known permission status: " + QuoteForMessage(permission, "\""));
  if (auto st = top.Int("nextId", _nextId); !st) return st;
  if (_nextId < 1) return top.Fail("nextId", "must be at least 1");

  const nlohmann::json* list = nullptr;
  if (auto st = top.Node("pending", list); !st) return st;
  if (!list->is_array()) return top.Fail("pending", "must be a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    const JsonFields f(_path, item, "pending[" + std::to_string(i) + "]");
    ScheduledNotification e;
    if (auto st = ReadEntry(f, e); !st) return st;
    // These checks come before the reads below because operator[] on a const json object requires
    // the key to exist.
    for (const char* field : {"delaySeconds", "scheduledAt", "fireAt"}) {
      const auto it = item.find(field);
      if (it == item.end()) return f.Fail(field, "is missing");
      if (!it->is_number() || !std::isfinite(it->get<double>())) return f.Fail(field, "must be a number");
    }
    e.notification.delaySeconds = item["delaySeconds"].get<double>();
    e.scheduledAt = item["scheduledAt"].get<double>();
    e.fireAt = item["fireAt"].get<double>();
    // Ids stay below the next one to hand out: with nextId 5, ids 1 to 4 pass and 5 fails, so a
    // new entry cannot reuse a loaded id.
    if (e.id < 1 || e.id >= _nextId) return f.Fail("id", "must lie between 1 and nextId - 1");
    _pending.push_back(std::move(e));
  }
  return Status::Ok();
}

void FileNotifications::Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : _pending) {
    const Notification& n = e.notification;
    list.push_back({{"id", e.id},
                    {"title", n.title},
                    {"text", n.text},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"customData", n.customData},
                    {"delaySeconds", n.delaySeconds},
                    {"scheduledAt", e.scheduledAt},
                    {"fireAt", e.fireAt}});
  }
  const nlohmann::json doc = {{"permission", ToString(_permission)}, {"nextId", _nextId}, {"pending", list}};
  // The texts were checked as UTF-8 when scheduled; replace keeps dump() from throwing regardless.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (auto st = WriteFileAtomically(_path, text); !st)
    _log.Warning(st.error() + "; the schedule is kept for this run only");
}

// An entry is due when fireAt is not later than now: scheduled at 1000 with a 60 second delay, it
// is dropped at 1060 but kept at 1059. Due entries are logged even with cancelPending, which then
// clears what is left. The file is rewritten only if the list changed.
void FileNotifications::DoInitialize(bool cancelPending) {
  const double now = Now();
  const std::size_t before = _pending.size();
  std::erase_if(_pending, [&](const ScheduledNotification& e) {
    if (e.fireAt > now) return false;
    _log.Info("Notification delivered: " + e.notification.title);
    return true;
  });
  bool changed = _pending.size() != before;
  if (cancelPending && !_pending.empty()) {
    _pending.clear();
    changed = true;
  }
  if (changed) Save();
}

int FileNotifications::DoSchedule(const Notification& notification) {
  ScheduledNotification e;
  // The raised counter goes into the file with the Save below, so a restart that reads it back
  // does not hand out the ids of cancelled entries again.
  e.id = _nextId++;
  e.notification = notification;
  e.scheduledAt = Now();
  e.fireAt = e.scheduledAt + notification.delaySeconds;
  _pending.push_back(std::move(e));
  Save();
  return _pending.back().id;
}

void FileNotifications::DoCancelAll() {
  _pending.clear();
  Save();
}

void FileNotifications::DoRequestPermission(PermissionCallback onDone) {
  // A player who refused for good is not asked again, as on a phone.
  if (_permission != NotificationPermission::DeniedDontAskAgain) _permission = _permissionAnswer;
  // Saving comes before the callback, so the status is settled if the callback calls back into the
  // service.
  Save();
  if (onDone) onDone(_permission);
}

}  // namespace engine
