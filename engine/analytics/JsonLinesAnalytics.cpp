/*
 * Appends each analytics event to a file as one line of JSON, stamped with the time it is written.
 * The constructor prepares the directory and opens the file; if either fails, the stream stays
 * closed and Send does nothing from then on. A write that fails later is treated as temporary, and
 * the next event is tried again.
 */
#include "engine/analytics/JsonLinesAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"

namespace engine {

namespace {

/// Wall time in UTC, ISO 8601 with milliseconds.
std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Only the part below a second: `to_time_t` carries the whole seconds.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  // `n` is the length strftime wrote, so the fraction overwrites its terminator: 45 ms after
  // second 07 ends the text in "07.045Z".
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

nlohmann::json ToJson(const AnalyticsEvent& event) {
  nlohmann::json j;
  switch (event.kind) {
    case AnalyticsEvent::Kind::Initialize: j["event"] = "initialize"; break;
    case AnalyticsEvent::Kind::Design:
      j["event"] = "design";
      j["name"] = event.name;
      break;
    case AnalyticsEvent::Kind::Ad:
      j["event"] = "ad";
      j["action"] = event.action;
      j["adType"] = event.adType;
      j["network"] = event.network;
      j["placement"] = event.placement;
      break;
  }
  j["time"] = UtcNow();
  return j;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& directory, Log& log)
    : _log(log), _path((std::filesystem::path(directory) / kFileName).string()) {
  if (Status dir = EnsureDir(directory); !dir) {
    _log.Error("analytics: " + dir.error() + "; events are not written");
    return;
  }
  _out.open(_path, std::ios::app);
  if (!_out) _log.Error("analytics: cannot open '" + _path + "': " + std::strerror(errno) + "; events are not written");
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  if (!_out.is_open()) return;
  // Names come from game code and may hold bytes that are not UTF-8: replace, never throw.
  _out << ToJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Pushes the buffered line out now, so a failed write shows in the stream state tested next.
  _out.flush();
  if (_out) {
    _failing = false;
    return;
  }
  // Report once per run of failures (a full disk fails every line), then try again.
  if (!_failing) _log.Error("analytics: cannot write to '" + _path + "'; events are dropped");
  _failing = true;
  // Without this the error state would stick and every later write would be skipped, even once the
  // disk has room again.
  _out.clear();
}

}  // namespace engine
