#pragma once
// The level controller: runs a level's play from the warmup to the time-out — the start
// button, the countdown with its warning, the experience toward the hole's next growth
// step, and the collection progress that decides whether the level is won.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "flow/GameData.h"
#include "flow/GameStateMachine.h"
#include "services/audio/AudioFileBase.h"

class Collectable;
class Player;
class ProgressionSystem;
class CameraZoomOut;

class GameController : public Taloro::StateManagement::GameStateMachine {
 public:
  GameController() { _desiredPercentToWin = 0.8f; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  /// The level context from the level progression, after the scene has loaded.
  void SetCanUnlockLevel(bool value, int level, bool hasReward);
  int GameMapLevel() const { return _gameMapLevel; }
  bool CanUnlockLevel() const { return _canUnlockLevel; }
  bool HasReward() const { return _hasReward; }

  /// The start button: gameplay begins and the hole starts moving.
  void OnStartGameplayClicked();
  void SetGameTime(float additionalTime) { SetGameTime(additionalTime, false); }
  void SetGameTime(float additionalTime, bool isInitialSet);
  /// The hole swallowed an item: experience toward growth, collection toward the win.
  void OnCollected(Collectable* collectable);
  /// The hole grew enough for the camera to back off one step.
  void ChangeCameraDistance();
  void SpawnFloatingText(const std::string& text);

  /// The progress ratio: collected points over the points needed to win.
  float ProgressRatio() const;
  float TimeLeft() const { return _timeLeft; }
  float CurrentPlayerExp() const { return _currentPlayerExp; }
  float MaxCollectionPoints() const { return _maxCollectionPoints; }
  float CurrentCollectionPoints() const { return _currentCollectionPoints; }

  /// The countdown as shown: hundredths rounded half to even, one decimal.
  static std::string FormatTime(float seconds);

  // Editor data.
  float _timeLeft = 0.0f;
  Taloro::Components::Progression::GameData _gameData;
  engine::Ref<engine::Label> _timeText;
  engine::Ref<engine::Object> _timerObj;
  engine::Ref<engine::Image> _timerBackground;
  engine::Ref<engine::Label> _currencyText;
  float _additionalTimePerLevel = 0.0f;
  Taloro::Managers::AudioSystem::SoundPtr _timerUpdate;
  engine::Template _timeTextTemplate;
  engine::Ref<engine::Object> _additionalTimeTransform;
  Taloro::Managers::AudioSystem::SoundPtr _wanringsound;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Label> _progressSliderTitle;
  engine::Ref<engine::Label> _levelTitle;
  float _desiredPercentToWin;
  float _rewardToCoinRatio = 1.0f;
  engine::Ref<engine::Image> _expSlider;
  float _warningDuration = 3.5f;

 protected:
  /// The countdown reached zero; the time-out follows from here.
  virtual void OnTimeFinished() {}

 private:
  engine::Sequence BlinkSequence();
  void ShowTime();

  engine::Ref<ProgressionSystem> _expSystem;
  engine::Ref<Player> _player;
  engine::Ref<CameraZoomOut> _cameraZoomOut;
  float _currentPlayerExp = 0.0f;
  float _maxCollectionPoints = 0.0f;
  float _currentCollectionPoints = 0.0f;
  bool _warningSoundPlayed = false;
  int _gameMapLevel = 0;
  bool _canUnlockLevel = false;
  bool _hasReward = false;
  engine::ListenerId _collectedListener = 0;
  engine::ListenerId _sizeUpgradedListener = 0;
};
