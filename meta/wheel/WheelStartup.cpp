/*
 * Runs both steps in Awake, under the same game name.
 */
#include "meta/wheel/WheelStartup.h"

#include "meta/wheel/DailySpin.h"

void WheelStartup::Awake() {
  DailySpin::RestoreInterruptedSpin(GetWorld(), _gameData.GameName());
  DailySpin::Check(GetWorld(), _gameData.GameName());
}
