/*
 * Supplies UTC seconds from the system or from a set start plus the game clock, and converts a UTC
 * text into the same count.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/assets/JsonText.h"
#include "engine/time/Time.h"

namespace engine {

std::int64_t SystemWallClock::UtcSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Scaled time drives this clock, so time scale 0 stops it; start 100 at game time 1.9 gives 101.
std::int64_t SetWallClock::UtcSeconds() const { return _start + static_cast<std::int64_t>(std::floor(_time.time)); }

std::int64_t UtcNow(const WallClock* installed) {
  return installed ? installed->UtcSeconds() : SystemWallClock().UtcSeconds();
}

Status ParseUtc(const std::string& text, std::int64_t& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  int used = 0;
  const bool shaped =
      text.size() == 20 &&
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &tail, &used) == 7 &&
      tail == 'Z' && used == 20;
  const auto fail = [&] {
    return Status::Fail(QuoteForMessage(text) + " is not a UTC time of the form 2026-12-24T10:00:00Z");
  };
  if (!shaped || y < 1970 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return fail();
  using namespace std::chrono;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Rejects days the month lacks: 2026-02-29 fails here, 2024-02-29 passes.
  if (!date.ok()) return fail();
  // Reached only on success, so a failure leaves out unchanged. 1970-01-02T01:00:00Z gives 86400 +
  // 3600 = 90000.
  out = duration_cast<seconds>(sys_days(date).time_since_epoch()).count() + h * 3600 + mi * 60 + s;
  return Status::Ok();
}

}  // namespace engine
