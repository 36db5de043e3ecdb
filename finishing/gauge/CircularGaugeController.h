#pragma once
// The reward panel's half-circle gauge: a needle sweeps over five multiplier zones and shows
// the multiplied coins under it. Watching a rewarded ad reports the multiplied amount; the
// decline text, which fades in after a delay, reports the plain amount instead.
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

class CircularGaugeController : public engine::Component {
 public:
  static constexpr double kSkipFadeDelay = 3.0;
  static constexpr double kSkipFadeDuration = 6.0;

  /// The multiplier of the zone at value v on the 0..100 scale; none exactly on a zone limit.
  static std::optional<double> MultiplierAt(float value);
  /// collectedReward times the zone's multiplier, truncated toward zero; none on a zone limit.
  static std::optional<std::int32_t> RewardAt(std::int32_t collectedReward, float value);

  engine::Event<std::int32_t> OnCoinRewardWatch;
  engine::Event<std::int32_t> OnRewardSkipped;

  void StartRewardGauge(std::int32_t reward);
  void OnShowRewardedClicked();
  /// Called by the ads manager, possibly on the SDK's thread.
  void OnRewardedWatched();
  void OnSkipClicked();
  void ToggleMovement() { stopMovement = true; }
  float MapValueToRotation(float value) const;

  std::int32_t RewardToReceive() const { return _rewardToRecive; }
  std::int32_t GuaranteedReward() const { return _guaranteReward; }
  bool RewardDeclined() const { return _rewardDeclined; }

  // Editor data.
  engine::Ref<engine::Object> handle;
  float minValue = 0.0f;
  float maxValue = 100.0f;
  float rotationRange = 180.0f;
  float moveDuration = 5.0f;
  engine::Ref<engine::Label> _possibleReward;
  engine::Ref<engine::Label> _guaranteedReward;
  engine::Ref<engine::Label> _skipReward;

  float currentValue = 0.0f;
  bool stopMovement = false;

 private:
  engine::Sequence MoveHandle(std::int32_t collectedReward);
  engine::Sequence FadeInNoThanksText();
  static void QueueWatched(const engine::Ref<CircularGaugeController>& self);
  void RaiseWatched();

  engine::SequenceHandle _moveSequence;
  engine::SequenceHandle _fadeSequence;
  std::int32_t _rewardToRecive = 0;
  std::int32_t _guaranteReward = 0;
  bool _rewardDeclined = false;
  bool _rewardWatched = false;
};
