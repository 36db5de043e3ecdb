/*
 * Sums two stored spin counts into the label, with Update held back by a deadline.
 */
#include "meta/wheel/SpinBadge.h"

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "meta/wheel/DailySpin.h"

void SpinBadge::Update() {
  if (GetTime().realtimeSinceStartup < _nextRefresh) return;
  Refresh();
}

void SpinBadge::Refresh() {
  // Counted from now, not from the old deadline, so missed refreshes are not made up: at 10.0 the
  // next is due at 10.25.
  _nextRefresh = GetTime().realtimeSinceStartup + kRefreshInterval;
  const std::string& game = _gameData.GameName();
  const int spins =
      Prefs().GetInt(DailySpin::SpinCountKey(game), 0) + Prefs().GetInt(DailySpin::DailySpinCountKey(game), 0);
  if (_count) _count->SetText(std::to_string(spins));
}
