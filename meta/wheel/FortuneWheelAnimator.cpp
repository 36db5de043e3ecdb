/*
 * Plays light patterns around the wheel, each a sequence that switches lights and then waits. The
 * public Play methods go through Play, which stops the running pattern first, so two patterns
 * never fight over the lights. Single steps use the outer lights; the inner ones join in when all
 * lights flash.
 */
#include "meta/wheel/FortuneWheelAnimator.h"

namespace {
// Turns a rate into a wait: 10 steps per second give 0.1 seconds. The rate must be above zero.
engine::wait::Seconds Step(float perSecond) { return engine::wait::Seconds(1.0f / perSecond); }
}  // namespace

void FortuneWheelAnimator::CancelAllAnimations() {
  StopSequence(_running);
  _running = {};
  DisableAllLights();
}

void FortuneWheelAnimator::Play(engine::Sequence pattern) {
  CancelAllAnimations();
  _running = StartSequence(std::move(pattern));
}

void FortuneWheelAnimator::PlayInactiveAnimation() { Play(InactiveAnimation()); }
void FortuneWheelAnimator::PlayNormalWin() { Play(NormalWinAnimation()); }
void FortuneWheelAnimator::PlayBigWin() { Play(BigWinAnimation()); }
void FortuneWheelAnimator::PlayJackpot() { Play(JackpotAnimation()); }

void FortuneWheelAnimator::DisableAllLights() {
  for (const auto& l : _outerLights)
    if (l) l->SetActive(false);
  for (const auto& l : _innerLights)
    if (l) l->SetActive(false);
}

// An index outside the row is ignored, so a pattern may step past either end.
void FortuneWheelAnimator::Light(int k, bool on) {
  if (k < 0 || k >= Count()) return;
  if (const auto& l = _outerLights[static_cast<std::size_t>(k)]) l->SetActive(on);
}

void FortuneWheelAnimator::AllLights(bool on) {
  for (const auto& l : _outerLights)
    if (l) l->SetActive(on);
  for (const auto& l : _innerLights)
    if (l) l->SetActive(on);
}

engine::Sequence FortuneWheelAnimator::InactiveAnimation() {
  for (int n = 1;; ++n) {
    // Odd rounds light 1, 3, 5 and so on, even rounds 0, 2, 4. The loop has no end of its own;
    // CancelAllAnimations stops it.
    for (int k = 0; k < Count(); ++k) Light(k, n % 2 == k % 2);
    co_await engine::wait::Seconds(_lightsOnDuration);
    DisableAllLights();
    co_await engine::wait::Seconds(_lightsOffDuration);
  }
}

engine::Sequence FortuneWheelAnimator::NormalWinAnimation() {
  DisableAllLights();
  const int n = Count();
  if (n == 0) co_return;
  for (float lap = 0; lap < _spinCount; ++lap) {
    for (int k = 0; k < n; ++k) {
      if (k > 0) Light(k - 1, false);
      Light(k, true);
      co_await Step(_spinSpeed);
    }
    Light(n - 1, false);
  }
  co_await engine::wait::Seconds(_delayAfterSpin);
  // Even steps are on, odd ones off: a count of 3 gives six steps and ends dark.
  for (float s = 0; s < 2.0f * _flashCount; ++s) {
    AllLights(static_cast<int>(s) % 2 == 0);
    co_await Step(_flashSpeed);
  }
}

engine::Sequence FortuneWheelAnimator::BigWinAnimation() { co_await engine::wait::Seconds(0.0f); }

engine::Sequence FortuneWheelAnimator::JackpotAnimation() {
  const int n = Count();
  if (n == 0) co_return;
  const int h = n / 2;
  for (float c = 0; c < _cycleCount; ++c) {
    // Two lights run from both ends and meet in the middle.
    int r = n;
    for (int j = 0; j <= h; ++j) {
      r = r - 1;
      if (j > 0) Light(j - 1, false);
      Light(j, true);
      // With 8 lights, h is 4 and the pairs are 0 and 7, 1 and 6, 2 and 5, 3 and 4, then 4 and 3.
      // In that last step the test against h keeps light 4, just lit by j, from going out again.
      if (r + 1 < n && r + 1 > h) Light(r + 1, false);
      Light(r, true);
      co_await Step(_cycleSpinSpeed);
    }
    Light(r, false);
    // A bar grows from the middle outward.
    for (int j = h; j >= 1; --j) {
      Light(j - 1, false);
      Light(j, true);
      // Mirrors j about the middle: with h = 4, j = 3 gives 5. Lights already passed stay on, so
      // the bar grows from 4 to 3..5 and at last 1..7.
      const int m = 2 * h - j;
      if (m + 1 >= 1 && m + 1 < n) Light(m + 1, false);
      Light(m, true);
      co_await Step(_cycleSpinSpeed);
    }
    co_await engine::wait::Seconds(_cycleDelayAfterSpin);
    // One light runs up the row and puts out the bar behind it, leaving just the last light on.
    for (int j = 0; j < n; ++j) {
      if (j > 0) Light(j - 1, false);
      Light(j, true);
      co_await Step(_cycleSpinSpeed);
    }
    // On the way back the lights stay on behind the front, filling the row from the end down to
    // light 1.
    for (int j = n - 1; j >= 1; --j) {
      Light(j - 1, false);
      Light(j, true);
      co_await Step(_cycleSpinSpeed);
    }
    for (float s = 0; s < 2.0f * _cycleFlashCount; ++s) {
      AllLights(static_cast<int>(s) % 2 == 0);
      co_await Step(_cycleFlashSpeed);
    }
  }
  DisableAllLights();
}
