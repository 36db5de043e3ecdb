/*
 * Runs a spin from the button to the prize. Activate draws a coasting time and starts
 * SpinSequence, which turns the wheel frame by frame; meanwhile the indicator's trigger events
 * record the segment passed last, and OnSpinFinishedEvent hands that segment out at the end. The
 * spin counts are working copies of the stored ones, read in Awake and written back by the add and
 * deduct methods. IsSpinning guards the whole run: while it is set, no second spin starts and the
 * popup stays open.
 */
#include "meta/wheel/FortuneWheel.h"

#include <algorithm>

#include "engine/physics2d/Body2D.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "lib/util/NumberText.h"
#include "meta/wheel/DailySpin.h"
#include "meta/wheel/FortuneWheelAnimator.h"
#include "meta/wheel/FortuneWheelIndicator.h"
#include "meta/wheel/FortuneWheelItem.h"

void FortuneWheel::Awake() {
  // Every opening checks the daily spin, so a player who keeps the game running past a day
  // still gets the next one.
  DailySpin::Check(GetWorld(), Game());
  // Read after the check above, so that a daily spin granted just now is already in the copies.
  _currentSpinCount = GetSpinCount();
  _currnetDailySpinCount = GetDailySpeenCount();
  UpdateSpinCountUI();
  if (_currentWinTitle) _currentWinTitle->SetText("");
  if (_animator) _animator->CancelAllAnimations();
  if (_indicator)
    _indicatorConnection = engine::Connect(_indicator->OnTriggerEnterEvent,
                                           [this](FortuneWheelItem& item) { OnIndicatorTriggerEnter(item); });
  if (_animator) _animator->PlayInactiveAnimation();
}

void FortuneWheel::Activate() {
  if (IsSpinning || AvailableSpins() <= 0) return;
  // Nothing is deducted here; spending the spin is left to the listeners of this event.
  OnSpinStartedEvent.Raise();
  _spinSpeed = 0.0f;
  _spinDuration = Rng().Range(_minSpinDuration, _maxSpinDuration);
  // Forgets the previous prize, which would otherwise be paid again if no segment passed the
  // pointer this time.
  _lastWinItem.Reset();
  if (_activationSound) _activationSound->Play();
  if (_animator) _animator->CancelAllAnimations();
  TraceWheel({{"event", "spin_start"}, {"duration", _spinDuration}});
  StartSequence(SpinSequence());
}

void FortuneWheel::OnCloseClicked() {
  if (IsSpinning) return;
  if (_popup) _popup->Close();
}

void FortuneWheel::OnFortuneWheelAdButtonClicked() {
  if (OnAdButtonClicked) OnAdButtonClicked();
}

void FortuneWheel::OnFortuneWheelPremCurrencyBuyClicked() {
  if (OnPremiumButtonClicked) OnPremiumButtonClicked();
}

// Reads the store, not the working copy: a value given to SetSpinCount shows here only after the
// next save.
int FortuneWheel::GetSpinCount() const { return Prefs().GetInt(DailySpin::SpinCountKey(Game()), 0); }

int FortuneWheel::GetDailySpeenCount() const { return Prefs().GetInt(DailySpin::DailySpinCountKey(Game()), 0); }

void FortuneWheel::AddSpinCount(int count) {
  _currentSpinCount += count;
  SaveSpinCount();
}

// Expects AvailableSpins() above zero, as Activate has checked before it raises the start event;
// the bought count is lowered without a test of its own.
void FortuneWheel::DeductSpinCount() {
  if (_currnetDailySpinCount > 0) {
    DeductDailySpinCount();
    return;
  }
  _currentSpinCount -= 1;
  SaveSpinCount();
}

void FortuneWheel::DeductDailySpinCount() {
  _currnetDailySpinCount -= 1;
  SaveDailySpinCount();
}

void FortuneWheel::SaveSpinCount() {
  Prefs().SetInt(DailySpin::SpinCountKey(Game()), _currentSpinCount);
  UpdateSpinCountUI();
}

void FortuneWheel::SaveDailySpinCount() {
  Prefs().SetInt(DailySpin::DailySpinCountKey(Game()), _currnetDailySpinCount);
  Prefs().Flush();
  UpdateSpinCountUI();
}

void FortuneWheel::UpdateSpinCountUI() {
  if (_spinCountTitle) _spinCountTitle->SetText(std::to_string(AvailableSpins()));
}

std::string FortuneWheel::WinTitle(int amount) {
  return amount < 100 ? std::to_string(amount) : Taloro::ThousandsText(amount);
}

// With a Body2D the turn goes through the physics body; otherwise it is multiplied onto the local
// rotation about the z axis.
void FortuneWheel::Turn(float degrees) {
  if (!_targetRect) return;
  if (auto* body = _targetRect->GetComponent<engine::Body2D>()) {
    body->Rotate(degrees);
    return;
  }
  engine::Transform& t = _targetRect->GetTransform();
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

engine::Sequence FortuneWheel::SpinSequence() {
  IsSpinning = true;
  // The step is added once a frame: with the defaults 10 and 720, full speed is reached after 72
  // frames. The min keeps the last step from overshooting.
  while (_spinSpeed < _maxSpinSpeed) {
    _spinSpeed = std::min(_spinSpeed + _spinAcceleration, _maxSpinSpeed);
    Turn(-_spinSpeed * GetTime().deltaTime);
    co_await engine::wait::NextFrame();
  }
  const float peak = _spinSpeed;
  float elapsed = 0.0f;
  // The curve scales the peak speed. With the default line from 1 to 0, a peak of 720 and 4
  // seconds, the speed is 360 after 2 seconds and the wheel coasts about 1440 degrees, four turns.
  // A duration of zero skips the loop and with it the division.
  while (elapsed < _spinDuration) {
    elapsed += GetTime().deltaTime;
    const float t = std::clamp(elapsed / _spinDuration, 0.0f, 1.0f);
    _spinSpeed = _spinDecelerationCurve.Evaluate(t) * peak;
    Turn(-_spinSpeed * GetTime().deltaTime);
    co_await engine::wait::NextFrame();
  }
  // The last turn's triggers come in before this frame's sequences run.
  IsSpinning = false;
  if (_animator) _animator->PlayJackpot();
  // Cleared before the event below, IsSpinning already lets a listener close the popup or start
  // the next spin.
  FortuneWheelItem* prize = _lastWinItem.Get();
  if (prize)
    TraceWheel(
        {{"event", "prize"}, {"amount", prize->Amount}, {"currency", prize->IsRegularCurrency ? "coins" : "premium"}});
  else
    GetLog().Warning("FortuneWheel: the spin ended with no segment past the pointer; no prize");
  OnSpinFinishedEvent.Raise(prize);
}

void FortuneWheel::OnIndicatorTriggerEnter(FortuneWheelItem& item) {
  // Triggers outside a spin must not change the title or the prize.
  if (!IsSpinning) return;
  if (_currentWinTitle) _currentWinTitle->SetText(WinTitle(item.Amount));
  // Each segment replaces the one before, so the last to pass stands as the prize.
  _lastWinItem = engine::RefOf(&item);
  if (_currentWinPremiumIcon) _currentWinPremiumIcon->SetActive(!item.IsRegularCurrency);
  if (_currentWinRegularIcon) _currentWinRegularIcon->SetActive(item.IsRegularCurrency);
  TraceWheel(
      {{"event", "segment"}, {"amount", item.Amount}, {"currency", item.IsRegularCurrency ? "coins" : "premium"}});
  StartSequence(IndicatorTilt());
  if (_indicatorSound) _indicatorSound->Play();
}

// Tilts the pointer out and back in two equal halves: with 10 degrees over 0.2 seconds it stands
// at 5 after 0.05, at 10 after 0.1 and at 5 again after 0.15. The angle is set outright, not
// added, so tilts that overlap on a fast wheel do not pile up.
engine::Sequence FortuneWheel::IndicatorTilt() {
  const float h = _indicatorAnimationDuration / 2.0f;
  float elapsed = 0.0f;
  auto tilt = [this](float degrees) {
    if (_indicatorRect) _indicatorRect->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  };
  while (elapsed < h) {
    elapsed += GetTime().deltaTime;
    tilt(_indicatorAnimationAngle * std::clamp(elapsed / h, 0.0f, 1.0f));
    co_await engine::wait::NextFrame();
  }
  while (elapsed < _indicatorAnimationDuration) {
    elapsed += GetTime().deltaTime;
    tilt(_indicatorAnimationAngle * (1.0f - std::clamp((elapsed - h) / h, 0.0f, 1.0f)));
    co_await engine::wait::NextFrame();
  }
}

void FortuneWheel::TraceWheel(nlohmann::json fields) {
  engine::Trace& trace = GetWorld().GetTrace();
  if (trace.Enabled()) trace.Record("wheel", std::move(fields));
}
