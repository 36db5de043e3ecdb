#pragma once
// The level controller: runs a level's play from the warmup to the time-out — the start
// button, the countdown with its warning, the experience toward the hole's next growth
// step, and the collection progress that decides whether the level is won.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/World.h"
#include "engine/services/ratepopup/RatePopup.h"
#include "engine/ui/Widgets.h"
#include "flow/level/SkinToIdMap.h"
#include "flow/progression/GameData.h"
#include "flow/progression/LevelContextReceiver.h"
#include "flow/state/GameStateMachine.h"
#include "services/audio/AudioFileBase.h"

class Collectable;
class FinishingState;
class CoinAnimationController;
class CircularGaugeController;
class BackgroundMusic;
class Player;
class ProgressionSystem;
class CameraZoomOut;
class PopupsPromoter;
class AppReview;
class SkinShop;
class FortuneWheel;
class FortuneWheelItem;

class GameController : public Taloro::StateManagement::GameStateMachine,
                       public Taloro::Components::Progression::ILevelContextReceiver {
 public:
  GameController() { _desiredPercentToWin = 0.8f; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  /// The debug key: holding L opens the boost popup.
  void FixedUpdate() override;

  /// The level context from the level progression, after the scene has loaded.
  void SetCanUnlockLevel(bool value, int level, bool hasReward);
  void ReceiveLevelContext(bool canUnlockLevel, int level, bool hasReward) override {
    SetCanUnlockLevel(canUnlockLevel, level, hasReward);
  }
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
  /// The coins the level's end credited (after the gauge's multiplier, if an ad was watched).
  int CoinsPaid() const { return _coinsPaid; }

  /// The level scene's start: the boost after repeated failures, else every fourth map
  /// start a forced popup. Runs after the state machine's own scene start.
  void OnLevelSceneStart();
  void OnReviveShowAddClick();
  void OnReviveSkipClicked();
  void OnShowBoostPopup();
  void OnCloseBoostPopup();
  void OnShowBoostRewarded();
  /// The gameplay-finished panel's button.
  void OnGameplayFinishedClicked() { StartFinishing(); }

  // The end of the level: finishing scene, win or fail, payout, next scene.
  void OnStartFinishingSceneClicked();
  void OnCollectionFinished();
  void OnCoinMultiplayerRewardedWatched(int coinsToAdd);
  void OnCoinMultiplayerRewardedDeclined(int coinsToAdd);
  void LoadNextScene();
  void RestartScene();
  void OnLoadLevelMapClicked();
  void PunchCurrencyText();
  /// Coins for collection points: the product taken to the nearest integer, ties to even.
  static int CoinsFor(float collectionPoints, float rewardToCoinRatio);
  bool HasSeenRevivePanel() const { return _hasSeenRevivePanel; }
  const PopupsPromoter* Promoter() const { return _promoter.Get(); }
  float RewardedSeconds() const { return _rewardedSeconds; }

  // Skins: the shop's selections switch the matching models on.
  void SetActiveHoleSkin(const std::string& id);
  void SetActivePetSkin(const std::string& id);
  // The fortune wheel: wired when its popup opens; spins are taken and prizes paid here.
  void OnShowFortuneWheelPanelClicked();
  void OnFortuneWheelSpinStarted();
  void OnFortuneWheelRewardGiven(FortuneWheelItem* value);
  void OnFortuneWheelAdButtonClicked();
  void OnFortuneWheelPremCurrencyBuyClicked();
  FortuneWheel* CurrentFortuneWheel() const { return _fortuneWheel.Get(); }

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
  int _coinsPaid = 0;
  engine::Ref<engine::Image> _expSlider;
  float _warningDuration = 3.5f;
  engine::Ref<engine::Object> _revivePanel;
  engine::Ref<engine::Label> _secondsToAddText;
  engine::Ref<engine::Label> _skipText;
  engine::Ref<engine::Object> _gameplayFinishedPanel;
  engine::Ref<engine::Object> _boostPopup;
  /// Objects holding a Button each; one is pressed every fourth map start.
  std::vector<engine::Ref<engine::Object>> _forcedPopups;
  engine::Ref<AppReview> _appReview;
  std::vector<engine::Ref<engine::Object>> _objectsToDisableOnFinish;
  engine::Ref<engine::Object> _endGameRestartPanel;
  engine::Ref<engine::Object> _endGameWinPanel;
  engine::Ref<engine::Object> _rewardMultipierUI;
  engine::Ref<engine::Object> _vCamFinishingScene;
  engine::Ref<engine::Object> _vCamGameplay;
  engine::Ref<engine::Object> _gameplayLighting;
  engine::Ref<engine::Object> _finishingLight;
  std::vector<SkinToIdMap> _availableSkins;
  std::vector<SkinToIdMap> _availablPetSkins;

 protected:
  /// The countdown reached zero: the revive offer, or the end of the gameplay phase.
  virtual void OnTimeFinished();
  /// The gameplay-finished panel's button: the finishing scene starts from here.
  virtual void StartFinishing() { OnStartFinishingSceneClicked(); }

 private:
  engine::Sequence BlinkSequence();
  void ShowTime();
  engine::Sequence ReviveOfferSequence();
  engine::Sequence SkipOptionSequence();
  engine::Sequence ReviveTimeLimitSequence();
  engine::Sequence TimeFinishedSequence();
  void QueueInterstitialIfReady();
  /// Assigns the shop's selection slots; runs at creation, before the shop starts.
  void HookSkinShop();
  int WheelSpinCount() const;
  void ShowSpinTitles(bool addSpins);
  void OpenForcedPopup();
  int TimeUpgradeLevel() const;

  engine::Sequence MultiplierPanelSequence(int collectedCoins);
  engine::Sequence AddCoinsSequence(int coinsToAdd, bool showInterstitial);
  engine::Sequence DelayedCoinPayout(int coins);
  engine::Sequence DelayedPanel(engine::Ref<engine::Object> panel);
  void OnRatePopupClosed(engine::RatePopupResult result);

  engine::Ref<FinishingState> _finishingState;
  engine::Ref<CoinAnimationController> _coinController;
  engine::Ref<CircularGaugeController> _rewardMultiplier;
  engine::Ref<BackgroundMusic> _backgroundMusic;
  engine::Connection _collectionFinishedListener;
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
  bool _hasSeenRevivePanel = false;
  float _rewardedSeconds = 0.0f;
  engine::SequenceHandle _timeFinishedSequence;
  engine::Ref<PopupsPromoter> _promoter;
  /// The time-limit level the countdown holds: set at creation, brought up to date at the start.
  int _timeLevelApplied = 1;
  /// The progression was advanced for this level's end.
  bool _hasAdvancedLevel = false;
  engine::Connection _collectedListener;
  engine::Connection _sizeUpgradedListener;
  engine::Connection _coinRewardWatchListener;
  engine::Connection _rewardSkippedListener;
  engine::Ref<SkinShop> _skinShop;
  engine::Ref<FortuneWheel> _fortuneWheel;
  engine::Ref<FortuneWheel> _subscribedWheel;  ///< each wheel object is wired once
  engine::Connection _wheelStarted;
  engine::Connection _wheelFinished;
};
