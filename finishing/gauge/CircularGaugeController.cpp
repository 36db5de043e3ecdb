/*
 * Sweeps a needle back and forth over a scale and keeps the coin amount for the zone under it,
 * until a click stops the sweep. The amount last stored by the sweep is the one a watched ad
 * reports, while declining reports the amount the gauge was started with. Ad results come in
 * through a main-thread job queue, so events and fields are touched there and not on the SDK's
 * thread. Two flags, one for watched and one for declined, are checked before each report so that
 * one outcome shuts out the other.
 */
#include "finishing/gauge/CircularGaugeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"

namespace {
constexpr const char* kPlacement = "Finish_Coins";
}

std::optional<double> CircularGaugeController::MultiplierAt(float value) {
  // The zone limits assume the 0..100 scale, whatever minValue and maxValue say.
  if (value < 20.0f) return 3.0;
  if (value > 20.0f && value < 40.0f) return 2.5;
  if (value > 40.0f && value < 60.0f) return 2.0;
  if (value > 60.0f && value < 80.0f) return 1.8;
  if (value > 80.0f) return 1.5;
  return std::nullopt;
}

std::optional<std::int32_t> CircularGaugeController::RewardAt(std::int32_t collectedReward, float value) {
  const std::optional<double> m = MultiplierAt(value);
  if (!m) return std::nullopt;
  // In double: 150 x 1.8f in float is 269.99998 and would truncate to 269.
  return static_cast<std::int32_t>(std::trunc(static_cast<double>(collectedReward) * *m));
}

// Centres the scale on zero: with 0..100 and a range of 180, value 0 gives -90 degrees, 50 gives 0
// and 70 gives 36. Values off the scale are clamped to its ends.
float CircularGaugeController::MapValueToRotation(float value) const {
  const float t = std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
  return -rotationRange / 2.0f + rotationRange * t;
}

void CircularGaugeController::StartRewardGauge(std::int32_t reward) {
  if (!(maxValue != minValue))
    GetLog().Error("CircularGaugeController: minValue equals maxValue; the needle has no scale to sweep");
  if (_guaranteedReward) _guaranteedReward->SetText("+ " + std::to_string(reward));
  // A second start replaces the running sweep and fade instead of racing them.
  StopSequence(_moveSequence);
  StopSequence(_fadeSequence);
  _moveSequence = StartSequence(MoveHandle(reward));
  _guaranteReward = reward;
  _fadeSequence = StartSequence(FadeInNoThanksText());
}

// The first leg runs from maxValue down to minValue, the next one back up. With the default 5
// seconds, 1.5 seconds in give t = 0.3 and value 70, which lies in the 1.8 zone, so a reward of
// 150 shows 270.
engine::Sequence CircularGaugeController::MoveHandle(std::int32_t collectedReward) {
  double startTime = GetTime().time;
  bool forward = true;
  while (!stopMovement) {
    const double now = GetTime().time;
    const double elapsed = now - startTime;
    const float t = std::clamp(static_cast<float>(elapsed / moveDuration), 0.0f, 1.0f);
    currentValue = forward ? maxValue + t * (minValue - maxValue) : minValue + t * (maxValue - minValue);
    // t is clamped to 1, so the frame that ends a leg still shows the exact end of the scale; the
    // next leg starts from this frame's time.
    if (elapsed >= moveDuration) {
      startTime = now;
      forward = !forward;
    }
    if (handle) handle->GetTransform().SetEulerAngles({0.0f, 0.0f, MapValueToRotation(currentValue)});
    // Exactly on a zone limit there is no reward, and the last amount and its label stay as they
    // were.
    if (const std::optional<std::int32_t> r = RewardAt(collectedReward, currentValue)) {
      _rewardToRecive = *r;
      if (_possibleReward) _possibleReward->SetText(std::to_string(_rewardToRecive));
    }
    co_await engine::wait::NextFrame{};
  }
}

engine::Sequence CircularGaugeController::FadeInNoThanksText() {
  if (!_skipReward) co_return;
  engine::Object& obj = _skipReward->GetObject();
  engine::FadeGroup* group = obj.GetComponent<engine::FadeGroup>();
  if (!group) group = &obj.AddComponent<engine::FadeGroup>();
  // Held as a Ref because the label may be destroyed during the waits below; the fade loop then
  // ends by itself.
  engine::Ref<engine::FadeGroup> fade = engine::RefOf(group);
  // Hidden before the delay starts, or the text would stand there in full for the first 3 seconds.
  fade->alpha = 0.0f;
  co_await engine::wait::Seconds(kSkipFadeDelay);
  double elapsed = 0.0;
  while (fade) {
    // Counts from the end of the delay: 3 seconds into the fade alpha is 0.5, and it is full 9
    // seconds after the start.
    elapsed += GetTime().deltaTime;
    if (elapsed >= kSkipFadeDuration) {
      fade->alpha = 1.0f;
      break;
    }
    fade->alpha = std::clamp(static_cast<float>(elapsed / kSkipFadeDuration), 0.0f, 1.0f);
    co_await engine::wait::NextFrame{};
  }
}

void CircularGaugeController::OnShowRewardedClicked() {
  // Once a reward was reported, a second ad would pay the player a second time.
  if (_rewardDeclined || _rewardWatched) return;
  GetAnalytics().DesignEvent("Rewarded_Finish_Coins");
  stopMovement = true;
  engine::Ref<CircularGaugeController> self = engine::RefOf(this);
  // Runs on the SDK's thread, where this gauge may be gone: only the weak handle travels.
  AdsManager::ShowRewarded([self] { QueueWatched(self); }, kPlacement);
}

void CircularGaugeController::OnRewardedWatched() { QueueWatched(engine::RefOf(this)); }

// Both the ad callback and OnRewardedWatched end up here. If both fire for one ad, two jobs are
// queued and the flag in RaiseWatched lets only the first one pay.
void CircularGaugeController::QueueWatched(const engine::Ref<CircularGaugeController>& self) {
  if (auto jobs = MainThreadJobQueue::Current()) {
    jobs->AddJob([self] {
      if (CircularGaugeController* gauge = self.Get()) gauge->RaiseWatched();
    });
  }
}

void CircularGaugeController::RaiseWatched() {
  // A decline that came in before the queued reward ran has already been paid.
  if (_rewardDeclined || _rewardWatched) return;
  // Set before the event, so a listener that leads back into this class already finds the reward
  // taken.
  _rewardWatched = true;
  OnCoinRewardWatch.Raise(_rewardToRecive);
}

void CircularGaugeController::OnSkipClicked() {
  if (_rewardDeclined || _rewardWatched) return;
  GetAnalytics().DesignEvent("Finish_Coins_Skipped");
  OnRewardSkipped.Raise(_guaranteReward);
  _rewardDeclined = true;
}
