#pragma once
// The wheel's spin counts in the preference store and the rules that keep them honest: one
// daily spin every 24 hours of UTC time, and a spin deducted but never paid (the game closed
// mid-spin) given back at the next start.
#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace DailySpin {

inline constexpr const char* kInitialSpinCheckKey = "initialSpinCheck";
inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

inline std::string SpinCountKey(const std::string& game) { return game + "wheelSpinCount"; }
inline std::string DailySpinCountKey(const std::string& game) { return game + "dailySpinCount"; }
/// Decimal UTC seconds since 1970 as a string: the store has no 64-bit integer.
inline std::string LastGrantKey(const std::string& game) { return game + "lastDailySpinTime"; }
inline std::string SpinInProgressKey(const std::string& game) { return game + "spinInProgress"; }

/// Grants the daily spin when none was ever granted or 24 hours have passed since the last
/// grant (the daily count becomes 1; it does not pile up). A grant time in the future grants
/// nothing and is replaced by now. Returns whether a spin was granted.
bool Check(engine::World& world, const std::string& game);

/// At start-up: a spin deducted and never paid comes back as one bought spin.
void RestoreInterruptedSpin(engine::World& world, const std::string& game);

/// Adds bought spins straight to the store (a reward that arrives with no wheel open).
void AddStoredSpins(engine::World& world, const std::string& game, int count);

}  // namespace DailySpin
