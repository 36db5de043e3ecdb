// The end of a level: the finishing scene, win or fail by the collection share, the coin
// payout with or without the multiplier gauge, the end panels and the next scene.
#include <cmath>
#include <utility>

#include "engine/services/ratepopup/RatePopup.h"
#include "engine/tween/Tweens.h"
#include "finishing/coins/CoinAnimationController.h"
#include "finishing/gauge/CircularGaugeController.h"
#include "finishing/scene/FinishingState.h"
#include "flow/level/GameController.h"
#include "flow/level/PopupsPromoter.h"
#include "flow/progression/LevelProgression.h"
#include "hole/player/Player.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"
#include "services/audio/BackgroundMusic.h"
#include "services/review/AppReview.h"

using Taloro::Components::Progression::LevelProgression;
using Taloro::StateManagement::GameState;

namespace {
constexpr double kAdCoverLimit = 30.0;  // seconds a panel waits at most for a covering ad to close

// These helpers accept unset references, so a scene may leave any of the optional panels, cameras
// and lights unassigned.
void SwitchOff(const engine::Ref<engine::Object>& o) {
  if (o) o->SetActive(false);
}
void SwitchOn(const engine::Ref<engine::Object>& o) {
  if (o) o->SetActive(true);
}
}  // namespace

int GameController::CoinsFor(float collectionPoints, float rewardToCoinRatio) {
  // For example, 5 points at a ratio of 0.5 make 2.5 and pay 2 coins, while 7 points make 3.5 and
  // pay 4.
  const float product = collectionPoints * rewardToCoinRatio;
  return static_cast<int>(std::nearbyint(product));  // the default rounding mode: ties to even
}

void GameController::OnStartFinishingSceneClicked() {
  SetState(GameState::Finishing, "");
  SwitchOff(_vCamGameplay);
  SwitchOff(_gameplayLighting);
  SwitchOff(_gameplayFinishedPanel);
  for (const auto& o : _objectsToDisableOnFinish) SwitchOff(o);
  if (_backgroundMusic) _backgroundMusic->Deactivate();
  SwitchOn(_vCamFinishingScene);
  SwitchOn(_finishingLight);
  // Comes last, after the cameras and lights have been switched. The finishing scene works from
  // the data of the swallowed items and reports back through CollectionFinishedEvent, which leads
  // to OnCollectionFinished.
  if (_finishingState && _player) _finishingState->Activate(_player->CollectedCollectablesData);
}

// Decides the result first, because the choice of end panel below and AddCoinsSequence both read
// it back through CurrentState. Then either the multiplier gauge or the plain payout takes over,
// never both.
void GameController::OnCollectionFinished() {
  const float ratio = ProgressRatio();
  // A ratio that is not a number counts as won.
  SetState(std::isnan(ratio) || ratio >= 1.0f ? GameState::Win : GameState::Fail, "");
  auto* progression = LevelProgression::Current.Get();
  // The review is asked for when the progression level is a multiple of four, such as 4 or 8,
  // whether the level was won or lost.
  if (progression && _appReview && progression->GetPlayerProgressionLevel() % 4 == 0) _appReview->RequestLaunchReview();
  const int coins = CoinsFor(_currentCollectionPoints, _rewardToCoinRatio);
  if (AdsManager::instance() && AdsManager::IsRewardedAvailable()) {
    StartSequence(MultiplierPanelSequence(coins));
    return;
  }
  // Both sequences start together: the coins are paid after 1.5 seconds and the panel opens after
  // 2.5, leaving a second for the payout to be seen.
  StartSequence(DelayedCoinPayout(coins));
  StartSequence(DelayedPanel(CurrentState() == GameState::Win ? _endGameWinPanel : _endGameRestartPanel));
}

engine::Sequence GameController::MultiplierPanelSequence(int collectedCoins) {
  co_await engine::wait::Seconds(2.0);
  // The panel is switched on before its gauge is looked up; keep this order.
  SwitchOn(_rewardMultipierUI);
  _rewardMultiplier = engine::RefOf(GetWorld().FindFirst<CircularGaugeController>());
  if (!_rewardMultiplier) {
    // Without its gauge the panel cannot pay: pay the plain amount so the level still ends.
    GetLog().Error("GameController: no CircularGaugeController in the scene; paying without the multiplier");
    OnCoinMultiplayerRewardedDeclined(collectedCoins);
    co_return;
  }
  // Both outcomes are connected before the gauge starts, so an answer cannot come before there is
  // a handler for it.
  _coinRewardWatchListener = engine::Connect(_rewardMultiplier->OnCoinRewardWatch,
                                             [this](std::int32_t c) { OnCoinMultiplayerRewardedWatched(c); });
  _rewardSkippedListener = engine::Connect(_rewardMultiplier->OnRewardSkipped,
                                           [this](std::int32_t c) { OnCoinMultiplayerRewardedDeclined(c); });
  _rewardMultiplier->StartRewardGauge(collectedCoins);
}

void GameController::OnCoinMultiplayerRewardedWatched(int coinsToAdd) {
  // The player has just watched a rewarded ad, so no interstitial follows.
  StartSequence(AddCoinsSequence(coinsToAdd, false));
}

void GameController::OnCoinMultiplayerRewardedDeclined(int coinsToAdd) {
  StartSequence(AddCoinsSequence(coinsToAdd, true));
}

// Shared ending of the gauge path: pays the coins, closes the gauge panel and opens the win or
// restart panel. The state is read after the first wait, not passed in, so it must still be Win or
// Fail by then.
engine::Sequence GameController::AddCoinsSequence(int coinsToAdd, bool showInterstitial) {
  // Only amounts above 10 are paid here: 11 is, while 10 leaves _coinsPaid as it was.
  if (coinsToAdd > 10 && _coinController) {
    _coinController->AddCoins(static_cast<float>(coinsToAdd), true);
    _coinsPaid = coinsToAdd;
  }
  co_await engine::wait::Seconds(1.0);
  SwitchOff(_rewardMultipierUI);
  // Tried again here in case the promoter was not found at creation.
  if (!_promoter) _promoter = engine::RefOf(GetWorld().FindFirst<PopupsPromoter>(true));
  // A lost level goes straight to the restart panel without an interstitial and adds to the count
  // of lost games.
  if (CurrentState() == GameState::Fail) {
    SwitchOn(_endGameRestartPanel);
    if (_promoter) _promoter->LostGamesCount += 1;
    co_return;
  }
  if (CurrentState() != GameState::Win) co_return;
  if (showInterstitial && AdsManager::IsInterstialAvailable()) {
    co_await engine::wait::Seconds(2.0);
    if (auto jobs = MainThreadJobQueue::Current()) jobs->AddJob([] { AdsManager::ShowInterstitial(); });
    // Gives the queued job time to put the ad on screen; checked at once, the loop below could end
    // before the ad had opened. The loop counts unscaled time, so its limit holds even if the
    // game's time scale is zero. With the earlier waits the win panel comes 4.5 seconds after the
    // payout at the soonest.
    co_await engine::wait::Seconds(1.5);
    // The panel's buttons come when the ad has closed, not under it (at most kAdCoverLimit).
    for (double waited = 0.0; AdsManager::IsInterstitialOnScreen() && waited < kAdCoverLimit;
         waited += GetTime().unscaledDeltaTime)
      co_await engine::wait::NextFrame();
  }
  SwitchOn(_endGameWinPanel);
  // A win ends the run of lost games.
  if (_promoter) _promoter->LostGamesCount = 0;
}

engine::Sequence GameController::DelayedCoinPayout(int coins) {
  co_await engine::wait::Seconds(1.5);
  if (_coinController) {
    _coinController->AddCoins(static_cast<float>(coins), true);
    _coinsPaid = coins;
  }
}

// The reference is taken by value, so the sequence keeps its own copy across the wait.
engine::Sequence GameController::DelayedPanel(engine::Ref<engine::Object> panel) {
  co_await engine::wait::Seconds(2.5);
  SwitchOn(panel);
}

void GameController::LoadNextScene() {
  // The three upgrades last for one level. They are reset before the progression is checked, so
  // this happens even when no scene can be loaded.
  if (auto* upgrades = Taloro::UpgradeSystem::UpgradeSystem::Current.Get())
    for (const char* id : {"Upgrade_size", "Upgrade_time_limit", "Upgrade_speed"}) upgrades->ResetUpgrade(id);
  auto* progression = LevelProgression::Current.Get();
  if (!progression) return;
  if (_canUnlockLevel) {
    // Presses that come before the scene goes (twice in a frame, or again after a load
    // failed) load again but advance only once per level end.
    if (!std::exchange(_hasAdvancedLevel, true)) progression->AdvanceLevel();
    // Runs on every press, also when the advance was already made, so a failed load can be tried
    // again.
    progression->LoadMapLevel(_hasReward, _gameMapLevel);
  } else {
    progression->LoadMapLevel(false, 0);
  }
}

void GameController::RestartScene() {
  // Unlike LoadNextScene, this neither resets the upgrades nor advances the progression.
  if (auto* progression = LevelProgression::Current.Get()) progression->RestartLevel(_canUnlockLevel, _gameMapLevel);
}

void GameController::OnLoadLevelMapClicked() {
  if (auto* progression = LevelProgression::Current.Get()) progression->LoadMapLevel(false, 0);
}

void GameController::PunchCurrencyText() {
  auto* tweens = GetWorld().Find<engine::Tweens>();
  // With no label or no tween system the effect is skipped; it is decoration only.
  if (!_currencyText || !tweens) return;
  engine::Object& label = _currencyText->GetObject();
  // The punch grows with the label's world scale: a scale of 1 gives a punch of 2 on each axis.
  tweens->PunchScale(label, label.GetTransform().LossyScale() + glm::vec3(1.0f), 0.3f, 10, 1.0f);
}

void GameController::OnRatePopupClosed(engine::RatePopupResult result) {
  auto& analytics = GetAnalytics();
  analytics.DesignEvent("RatePopup_Opened");
  const std::string hasRated = _gameData.GameName() + "HasRated";
  switch (result) {
    case engine::RatePopupResult::Never:
      Prefs().SetInt(hasRated, 1);
      analytics.DesignEvent("RatePopup_Pressed_Never");
      break;
    case engine::RatePopupResult::NotNow:
      analytics.DesignEvent("RatePopup_Pressed_Later");
      // HasRated stays unset, so the popup may return once it is no longer postponed.
      if (auto* rate = GetWorld().Find<engine::RatePopup>()) rate->SetPostponed(true);
      break;
    case engine::RatePopupResult::Rated:
      analytics.DesignEvent("RatePopup_Pressed_Voted");
      // Rating pays 1000 coins, and the flag set next keeps SetCanUnlockLevel from offering the
      // popup again.
      if (_coinController) _coinController->AddCoins(1000.0f, true);
      Prefs().SetInt(hasRated, 1);
      break;
  }
}
