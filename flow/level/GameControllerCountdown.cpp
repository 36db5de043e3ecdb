// The countdown of the level controller, its display and the warning blink.
#include <cmath>
#include <numbers>

#include "flow/level/GameController.h"
#include "lib/util/NumberText.h"
#include "services/ads/AdsManager.h"

using Taloro::StateManagement::GameState;

// For example, 0.125 seconds is 12.5 hundredths, which rounds to the even 12 and is shown as 0.1.
std::string GameController::FormatTime(float seconds) {
  // Hundredths first, ties to even, then one decimal.
  const double hundredths = std::nearbyint(static_cast<double>(seconds) * 100.0);
  return Taloro::FixedText(static_cast<float>(hundredths * 0.01), 1);
}

void GameController::ShowTime() {
  if (_timeText) _timeText->SetText(FormatTime(_timeLeft));
}

void GameController::Update() {
  // Once the time is at or below zero nothing runs here, so OnTimeFinished is called once per
  // run-down. Time added later sets the countdown going again.
  if (CurrentState() != GameState::Gameplay || _timeLeft <= 0.0f) return;
  _timeLeft -= GetTime().deltaTime;
  ShowTime();
  if (_timeLeft <= _warningDuration && !_warningSoundPlayed) {
    _warningSoundPlayed = true;
    if (_wanringsound) _wanringsound->Play();
    StartSequence(BlinkSequence());
  }
  if (_timeLeft <= 0.0f) OnTimeFinished();
}

void GameController::OnTimeFinished() {
  const float progress = _progressSlider ? _progressSlider->Value() : ProgressRatio();
  // Written as a negation so that a progress that is not a number also counts as full and gets no
  // revive offer.
  const bool progressFull = !(progress < 1.0f);
  if (progressFull || !AdsManager::IsRewardedAvailable() || _hasSeenRevivePanel) {
    StartSequence(TimeFinishedSequence());
    return;
  }
  // Marked before the offer starts, so a second run-down goes straight to the end.
  _hasSeenRevivePanel = true;
  StartSequence(ReviveOfferSequence());
  _warningSoundPlayed = false;  // the warning may play again after a revive
}

engine::Sequence GameController::BlinkSequence() {
  float elapsed = 0.0f;
  while (elapsed < _warningDuration) {
    // The sine completes two cycles a second, so 3.5 seconds give seven blinks. The wave is
    // shifted to 0..1, where 0 is white and 1 is full red; it begins halfway, at 0.5.
    const float wave = (std::sin(elapsed * 2.0f * std::numbers::pi_v<float> * 2.0f) + 1.0f) / 2.0f;
    const float t = std::clamp(wave, 0.0f, 1.0f);
    if (_timerBackground) _timerBackground->color = glm::vec4(1.0f, 1.0f - t, 1.0f - t, 1.0f);
    elapsed += GetTime().deltaTime;
    co_await engine::wait::NextFrame();
  }
  // The blink can stop at any point of the wave, so the colour is put back to white.
  if (_timerBackground) _timerBackground->color = glm::vec4(1.0f);
}
