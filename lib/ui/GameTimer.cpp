/*
 * Counts down while active, redrawing the label each frame, and calls the completion callback when
 * time runs out.
 */
#include "lib/ui/GameTimer.h"

#include "engine/time/Time.h"
#include "lib/util/NumberText.h"

namespace Taloro::UI {

void GameTimer::Update() {
  if (!_isActive || _currentTimer <= 0.0f) return;
  _currentTimer -= GetTime().deltaTime;
  RefreshLabel();
  if (_currentTimer <= 0.0f) Complete();
}

void GameTimer::SetTimer(float value) {
  _currentTimer = value;
  RefreshLabel();
}

void GameTimer::DeductTimer(float value) {
  _currentTimer -= value;
  if (_currentTimer < 0.0f) _currentTimer = 0.0f;
  // Completes here because Update skips a timer at zero. Deducting 5 from 3 leaves 0 and completes
  // at once, even when inactive.
  if (_currentTimer <= 0.0f) Complete();
}

void GameTimer::RefreshLabel() {
  if (_timerText) _timerText->SetText(_timerPrefix + FixedText(_currentTimer, 1) + _timerSuffix);
}

void GameTimer::Complete() {
  if (OnCompleteEvent) OnCompleteEvent();
  _isActive = false;
}

}  // namespace Taloro::UI
