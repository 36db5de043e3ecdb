/*
 * Keeps the rules of the daily, bought and interrupted spins as plain reads and writes of the
 * preference store, with no state of its own between calls. FortuneWheel copies the counts when it
 * awakes, so a grant has to be stored before that copy is made.
 */
#include "meta/wheel/DailySpin.h"

#include <charconv>

#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

namespace DailySpin {

namespace {

// A missing or unreadable time reads as no grant (0), as a missing key did before.
std::int64_t ReadTime(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "123abc" reads as 0, which Check takes as due.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

bool Check(engine::World& world, const std::string& game) {
  engine::PreferenceStore& prefs = world.Prefs();
  const std::int64_t now = engine::UtcNow(world.Find<engine::WallClock>());
  const std::string key = LastGrantKey(game);
  const bool known = prefs.HasKey(key);
  const std::int64_t last = known ? ReadTime(prefs.GetString(key)) : 0;
  const std::int64_t elapsed = now - last;
  // The hours logged are a remainder within the day: 50 hours since the last grant show as 2.
  world.GetLog().Info(std::to_string(last) + " last spin time , " + std::to_string((elapsed / 3600) % 24) +
                      " has to be less then 24 ");
  // At 86399 elapsed seconds nothing is granted, at 86400 the spin is due.
  bool granted = false;
  if (known && last > now) {
    // The clock was set ahead and then corrected: start the 24 hours from now.
    world.GetLog().Warning("DailySpin: the last daily spin is stamped in the future; counting from now");
    prefs.SetString(key, std::to_string(now));
  } else if (!known || last <= 0 || elapsed >= kSecondsPerDay) {
    prefs.SetInt(DailySpinCountKey(game), 1);
    prefs.SetString(key, std::to_string(now));
    prefs.Flush();
    granted = true;
    if (world.GetTrace().Enabled()) world.GetTrace().Record("wheel", {{"event", "daily_spin"}, {"utc", now}});
  }
  prefs.SetInt(kInitialSpinCheckKey, 1);
  return granted;
}

void RestoreInterruptedSpin(engine::World& world, const std::string& game) {
  engine::PreferenceStore& prefs = world.Prefs();
  if (prefs.GetInt(SpinInProgressKey(game), 0) != 1) return;
  world.GetLog().Info("DailySpin: a spin was taken and never paid (the game closed mid-spin); it is given back");
  // Clearing the flag along with the added spin makes a second call do nothing.
  prefs.SetInt(SpinCountKey(game), prefs.GetInt(SpinCountKey(game), 0) + 1);
  prefs.SetInt(SpinInProgressKey(game), 0);
  prefs.Flush();
}

// For use while no wheel is awake: an awake one holds its own count, and its next save would write
// over this sum.
void AddStoredSpins(engine::World& world, const std::string& game, int count) {
  engine::PreferenceStore& prefs = world.Prefs();
  prefs.SetInt(SpinCountKey(game), prefs.GetInt(SpinCountKey(game), 0) + count);
}

}  // namespace DailySpin
