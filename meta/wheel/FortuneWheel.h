#pragma once
// The fortune wheel in its popup: a spin takes one spin, accelerates the wheel, lets it coast
// down along a curve for a random time, and the prize is the segment that last passed the
// pointer. The level controller deducts spins and pays prizes through the two events.
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widgets.h"
#include "flow/progression/GameData.h"
#include "services/audio/AudioFileBase.h"

class FortuneWheelAnimator;
class FortuneWheelIndicator;
class FortuneWheelItem;

class FortuneWheel : public engine::Component {
 public:
  void Awake() override;

  /// The spin button: starts a spin unless one runs or no spin is left.
  void Activate();
  /// Closes the popup unless a spin is running.
  void OnCloseClicked();
  /// The two buy buttons forward to the scene's level controller.
  void OnFortuneWheelAdButtonClicked();
  void OnFortuneWheelPremCurrencyBuyClicked();

  int GetSpinCount() const;
  int GetDailySpeenCount() const;
  void SetSpinCount(int count) { _currentSpinCount = count; }
  void AddSpinCount(int count);
  /// Spends one spin: a daily one first.
  void DeductSpinCount();
  void DeductDailySpinCount();
  int AvailableSpins() const { return _currentSpinCount + _currnetDailySpinCount; }

  /// The label of a segment under the pointer: below 100 the amount, else thousands ("0.1K").
  static std::string WinTitle(int amount);

  engine::Ref<engine::Object> SpinsCountTitle;
  engine::Ref<engine::Object> AddSpinsTitle;
  bool IsSpinning = false;
  /// The prize, or nullptr when no segment passed the pointer.
  engine::Event<FortuneWheelItem*> OnSpinFinishedEvent;
  engine::Event<> OnSpinStartedEvent;
  /// The two buy buttons reach the level controller through these slots.
  engine::Callback<> OnAdButtonClicked;
  engine::Callback<> OnPremiumButtonClicked;

  // Editor data.
  engine::Ref<engine::Popup> _popup;
  Taloro::Components::Progression::GameData _gameData;
  engine::Ref<engine::Object> _targetRect;
  engine::Ref<engine::Object> _indicatorRect;
  engine::Ref<FortuneWheelIndicator> _indicator;
  engine::Ref<FortuneWheelAnimator> _animator;
  /// Speed factor over the coasting phase, sampled at 0..1.
  engine::AnimationCurve _spinDecelerationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  Taloro::Managers::AudioSystem::SoundPtr _indicatorSound;
  Taloro::Managers::AudioSystem::SoundPtr _activationSound;
  engine::Ref<engine::Object> _currentWinRegularIcon;
  engine::Ref<engine::Object> _currentWinPremiumIcon;
  engine::Ref<engine::Label> _currentWinTitle;
  engine::Ref<engine::Label> _spinCountTitle;
  int _numberOfSegments = 15;
  float _indicatorAnimationAngle = 10.0f;
  float _indicatorAnimationDuration = 0.2f;
  float _minSpinDuration = 2.0f;
  float _maxSpinDuration = 5.0f;
  float _spinAcceleration = 10.0f;
  float _maxSpinSpeed = 720.0f;
  float _spinSpeed = 0.0f;
  float _spinDuration = 0.0f;

 private:
  engine::Sequence SpinSequence();
  engine::Sequence IndicatorTilt();
  void OnIndicatorTriggerEnter(FortuneWheelItem& item);
  void Turn(float degrees);
  void SaveSpinCount();
  void SaveDailySpinCount();
  void UpdateSpinCountUI();
  void TraceWheel(nlohmann::json fields);
  const std::string& Game() const { return _gameData.GameName(); }

  engine::Ref<FortuneWheelItem> _lastWinItem;
  int _currentSpinCount = 0;
  int _currnetDailySpinCount = 0;
  engine::Connection _indicatorConnection;
};
