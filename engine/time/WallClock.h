#pragma once
// The UTC wall clock, behind an interface so a run can set it: the system's clock for
// players, or a set start that advances with the game clock (headless runs and tests that
// must cross a day).
#include <cstdint>
#include <string>

#include "engine/core/Status.h"

namespace engine {

struct Time;

class WallClock {
 public:
  virtual ~WallClock() = default;
  /// Seconds since 1970-01-01T00:00:00Z.
  virtual std::int64_t UtcSeconds() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  std::int64_t UtcSeconds() const override;
};

/// `start` plus the game clock (the world's time, which outlives the clock), in whole seconds.
class SetWallClock final : public WallClock {
 public:
  SetWallClock(const Time& time, std::int64_t start) : _time(time), _start(start) {}
  std::int64_t UtcSeconds() const override;

 private:
  const Time& _time;
  std::int64_t _start;
};

/// The installed clock when there is one, else the system's.
std::int64_t UtcNow(const WallClock* installed);

/// Reads "YYYY-MM-DDTHH:MM:SSZ" (UTC only); the error names the text.
Status ParseUtc(const std::string& text, std::int64_t& out);

}  // namespace engine
