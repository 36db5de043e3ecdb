// Creation, the start button and the hole's hooks of the level controller.
#include "flow/level/GameController.h"

#include "finishing/coins/CoinAnimationController.h"
#include "finishing/scene/FinishingState.h"
#include "flow/level/PopupsPromoter.h"
#include "hole/camera/CameraZoomOut.h"
#include "hole/food/Collectable.h"
#include "hole/player/Player.h"
#include "hole/player/ProgressionSystem.h"
#include "lib/util/NumberText.h"
#include "meta/skins/SkinShop.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "services/audio/BackgroundMusic.h"
#include "services/review/AppReview.h"

using Taloro::StateManagement::GameState;

void GameController::Awake() {
  GameStateMachine::Awake();
  GetWorld().SetTargetFrameRate(60);
  // The level counted here is remembered, so that the start button can later add only the levels
  // bought since.
  _timeLevelApplied = TimeUpgradeLevel();
  // Adds to the time set in the editor instead of replacing it. With 20 seconds in _timeLeft, 5
  // per level and level 2, the countdown starts at 30.
  SetGameTime(static_cast<float>(_timeLevelApplied), true);

  // Added up in double: a float sum of many items loses the small ones.
  double maxPoints = 0.0;
  for (auto* c : GetWorld().FindAll<Collectable>())
    if (c->Data) maxPoints += c->Data->RewardAmount;
  _maxCollectionPoints = static_cast<float>(maxPoints);

  engine::Object& self = GetObject();
  _expSystem = engine::RefOf(self.GetComponentInChildren<ProgressionSystem>());
  _player = engine::RefOf(self.GetComponentInChildren<Player>());
  _cameraZoomOut = engine::RefOf(self.GetComponentInChildren<CameraZoomOut>());
  _finishingState = engine::RefOf(self.GetComponentInChildren<FinishingState>());
  _coinController = engine::RefOf(self.GetComponentInChildren<CoinAnimationController>());
  _appReview = engine::RefOf(self.GetComponentInChildren<AppReview>());
  _backgroundMusic = engine::RefOf(GetWorld().FindFirst<BackgroundMusic>());
  // The promoter survives scene loads, so it sits in the persistent scene.
  _promoter = engine::RefOf(GetWorld().FindFirst<PopupsPromoter>(true));
  if (!_appReview) GetLog().Error("GameController: no AppReview among the controller's children; no review is asked");
  if (_finishingState)
    _collectionFinishedListener =
        engine::Connect(_finishingState->CollectionFinishedEvent, [this] { OnCollectionFinished(); });

  // These two connections carry the hole's events into the controller: growth moves the camera
  // back and swallowed items go to OnCollected. Without a Player neither is made, and the level
  // still finishes its setup.
  if (_player) {
    _sizeUpgradedListener = engine::Connect(_player->OnSizeUpgradedEvent, [this] { ChangeCameraDistance(); });
    _collectedListener = engine::Connect(_player->OnCollectedEvent, [this](Collectable* c) { OnCollected(c); });
  } else {
    GetLog().Error("GameController: no Player among the controller's children");
  }
  if (_progressSlider) _progressSlider->SetValue(0.0f);
  HookSkinShop();
}

void GameController::Start() {
  GameStateMachine::Start();
  OnLevelSceneStart();
}

void GameController::OnDisable() {
  // The handlers capture a plain this, so these connections are dropped when the controller is
  // disabled.
  _sizeUpgradedListener.Reset();
  _collectedListener.Reset();
  _collectionFinishedListener.Reset();
}

// The level context is stored before the rating popup is considered, because the early return for
// a missing popup must not lose it. LoadNextScene and RestartScene read these fields when the
// level ends.
void GameController::SetCanUnlockLevel(bool value, int level, bool hasReward) {
  if (_levelTitle) _levelTitle->SetText(std::to_string(level));
  _gameMapLevel = level;
  _canUnlockLevel = value;
  _hasReward = hasReward;
  auto* rate = GetWorld().Find<engine::RatePopup>();
  if (!rate) return;
  rate->CountCustomEvent();
  // OnRatePopupClosed stores 1 under this key for both Never and Rated, so either answer stops
  // further prompts. NotNow leaves the key alone and only marks the popup as postponed.
  if (rate->ShouldShow() && Prefs().GetInt(_gameData.GameName() + "HasRated", 0) == 0 && !rate->IsPostponed()) {
    // The answer may arrive after this controller is gone, so the callback holds a Ref and checks
    // it before use.
    const engine::Ref<GameController> self = engine::RefOf(this);
    rate->Show([self](engine::RatePopupResult result) {
      if (self) self->OnRatePopupClosed(result);
    });
  }
}

int GameController::TimeUpgradeLevel() const {
  const auto* upgrades = Taloro::UpgradeSystem::UpgradeSystem::Current.Get();
  // Without an upgrade system the level counts as 1, the same value _timeLevelApplied starts with.
  return upgrades ? upgrades->GetUpgradeLevel("Upgrade_time_limit") : 1;
}

void GameController::OnStartGameplayClicked() {
  // Time levels bought in the warmup count from here: the countdown takes the level bought
  // by now in place of the one it was set from at creation (other added time stays).
  const int timeLevel = TimeUpgradeLevel();
  if (timeLevel != _timeLevelApplied) {
    // Only the difference is added: with 5 seconds per level, level 1 at creation and level 3 now
    // give 10 more seconds. Writing _timeLeft directly avoids the floating text and the sound of
    // SetGameTime.
    _timeLeft += _additionalTimePerLevel * static_cast<float>(timeLevel - _timeLevelApplied);
    _timeLevelApplied = timeLevel;
    ShowTime();
  }
  SetState(GameState::Gameplay, "");
  if (_player) _player->TimeStarted();
}

// The argument is a number of upgrade levels, not seconds: at 5 seconds per level, passing 2 adds
// 10 seconds. The initial call shows no floating text, since nothing has been gained yet.
void GameController::SetGameTime(float additionalTime, bool isInitialSet) {
  const float added = _additionalTimePerLevel * additionalTime;
  _timeLeft += added;
  if (!isInitialSet) SpawnFloatingText(Taloro::FloatText(added));
  ShowTime();
  // The first seconds after launch set the time silently.
  if (GetTime().realtimeSinceStartup > 10.0 && _timerUpdate) _timerUpdate->Play();
}

void GameController::SpawnFloatingText(const std::string& text) {
  // Both the template and its anchor are optional; lacking either, the time still changes but no
  // text appears.
  if (!_timeTextTemplate || !_additionalTimeTransform) return;
  engine::Transform& anchor = _additionalTimeTransform->GetTransform();
  engine::Object& instance =
      GetWorld().Instantiate(_timeTextTemplate, anchor.Position(), glm::quat(1, 0, 0, 0), &anchor);
  if (auto* label = instance.GetComponentInChildren<engine::Label>(true)) label->SetText("+ " + text);
}

void GameController::ChangeCameraDistance() {
  if (_cameraZoomOut) _cameraZoomOut->ZoomOut(1);
}
