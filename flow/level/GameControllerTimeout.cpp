// The time-out of the level controller: the revive offer and its reward, the end of the
// gameplay phase, and at the level's start the boost and the forced popups.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/analytics/Analytics.h"
#include "engine/input/Input.h"
#include "flow/level/GameController.h"

#include "flow/level/PopupsPromoter.h"
#include "flow/progression/LevelProgression.h"
#include "hole/player/Player.h"
#include "lib/util/NumberText.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"
#include "services/review/AppReview.h"

using Taloro::StateManagement::GameState;

namespace {

constexpr float kReviveOfferDelay = 1.1f;
constexpr float kReviveTimeLimit = 10.0f;
constexpr float kSkipHiddenFor = 3.0f;
constexpr float kSkipFadeDuration = 6.0f;
constexpr float kTimeFinishedDelay = 0.6f;
constexpr double kAdCoverLimit = 30.0;

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (object) object->SetActive(active);
}

/// Reward callbacks may arrive on the SDK's thread: all they may do is hand work over.
void QueueOnMainThread(MainThreadJobQueue::Job job) {
  if (auto queue = MainThreadJobQueue::Current()) queue->AddJob(std::move(job));
}

}  // namespace

void GameController::QueueInterstitialIfReady() {
  if (AdsManager::IsInterstialAvailable()) QueueOnMainThread([] { AdsManager::ShowInterstitial(); });
}

engine::Sequence GameController::ReviveOfferSequence() {
  if (_player) _player->OnRevive(false);
  co_await engine::wait::Seconds(kReviveOfferDelay);
  GetAnalytics().DesignEvent("Revive_Shown");
  const float progress = _progressSlider ? _progressSlider->Value() : ProgressRatio();
  const int seconds = static_cast<int>(std::trunc(25.0f - 10.0f * progress));
  _rewardedSeconds = static_cast<float>(std::clamp(seconds, 12, 20));
  if (_secondsToAddText) _secondsToAddText->SetText("+ " + Taloro::FloatText(_rewardedSeconds) + "s");
  SetActive(_revivePanel, true);
  StartSequence(SkipOptionSequence());
  _timeFinishedSequence = StartSequence(ReviveTimeLimitSequence());
}

engine::Sequence GameController::SkipOptionSequence() {
  if (!_skipText) co_return;
  engine::Object& skipObject = _skipText->GetObject();
  auto* group = skipObject.GetComponent<engine::FadeGroup>();
  if (!group) group = &skipObject.AddComponent<engine::FadeGroup>();
  engine::Ref<engine::FadeGroup> fade = engine::RefOf(group);
  fade->alpha = 0.0f;
  co_await engine::wait::Seconds(kSkipHiddenFor);
  float elapsed = 0.0f;
  while (elapsed < kSkipFadeDuration) {
    elapsed += GetTime().deltaTime;
    if (fade) fade->alpha = std::clamp(elapsed / kSkipFadeDuration, 0.0f, 1.0f);
    co_await engine::wait::NextFrame();
  }
  if (fade) fade->alpha = 1.0f;
}

engine::Sequence GameController::ReviveTimeLimitSequence() {
  co_await engine::wait::Seconds(kReviveTimeLimit);
  // After a skip the state is Finishing and the skip has already ended the phase.
  if (CurrentState() != GameState::Gameplay) co_return;
  QueueInterstitialIfReady();
  StartSequence(TimeFinishedSequence());
}

engine::Sequence GameController::TimeFinishedSequence() {
  co_await engine::wait::Seconds(kTimeFinishedDelay);
  // The interstitial a skip asks for covers the screen: the panel and its button come when
  // it has closed (on a phone the ad pauses the game, so they came after it there too),
  // not under it, where a press cannot reach them. A close that never comes waits no longer
  // than kAdCoverLimit.
  for (double waited = 0.0; AdsManager::IsInterstitialOnScreen() && waited < kAdCoverLimit;
       waited += GetTime().unscaledDeltaTime)
    co_await engine::wait::NextFrame();
  SetActive(_revivePanel, false);
  SetActive(_timerObj, false);
  SetActive(_gameplayFinishedPanel, true);
  if (_player) _player->TimeFinished();
  const auto* progression = Taloro::Components::Progression::LevelProgression::Current.Get();
  if (progression && _appReview && progression->GetPlayerProgressionLevel() % 4 == 0) {
    _appReview->RequestReview();
    _appReview->RequestLaunchReview();
  }
}

void GameController::OnReviveShowAddClick() {
  GetAnalytics().DesignEvent("Rewarded_Revive");
  SetActive(_revivePanel, false);
  // The ad takes its own time: the limit stops while it shows and its end decides.
  const bool limitWasRunning = _timeFinishedSequence.IsRunning();
  StopSequence(_timeFinishedSequence);
  engine::Ref<GameController> self = engine::RefOf(this);
  AdsManager::ShowRewarded(
      [self] {
        QueueOnMainThread([self] {
          // The level may have been left while the ad was showing.
          if (!self) return;
          GameController& c = *self;
          if (c.CurrentState() != GameState::Gameplay) return;
          SetActive(c._revivePanel, false);
          // Added to the remainder at or just below zero, so no time is gained or lost.
          c._timeLeft += c._rewardedSeconds;
          if (c._player) c._player->OnRevive(true);
        });
      },
      "Revive",
      [self, limitWasRunning] {
        QueueOnMainThread([self, limitWasRunning] {
          // Closed early or not shown: the phase ends as if the limit had run out.
          if (!self || !limitWasRunning || self->CurrentState() != GameState::Gameplay) return;
          self->QueueInterstitialIfReady();
          self->StartSequence(self->TimeFinishedSequence());
        });
      });
}

void GameController::OnReviveSkipClicked() {
  SetActive(_revivePanel, false);
  SetState(GameState::Finishing, "");
  GetAnalytics().DesignEvent("Revive_Skipped");
  QueueInterstitialIfReady();
  StartSequence(TimeFinishedSequence());
}

void GameController::OnLevelSceneStart() {
  if (!AdsManager::instance()) return;
  if (!_promoter) _promoter = engine::RefOf(GetWorld().FindFirst<PopupsPromoter>(true));
  if (_promoter && _promoter->LostGamesCount > 3 && AdsManager::IsRewardedAvailable()) {
    OnShowBoostPopup();
    _promoter->LostGamesCount = 0;
    return;
  }
  // The map counts its openings; a level not opened from the map counts as the first.
  if (Prefs().GetIntInRange(_gameData.GameName() + "ALFM", 1, 0, std::numeric_limits<std::int32_t>::max(), GetLog()) %
          4 ==
      0)
    OpenForcedPopup();
}

void GameController::OpenForcedPopup() {
  // A scene may offer none yet (the popups worth forcing are the shop-like ones).
  if (_forcedPopups.empty()) {
    GetLog().Info("GameController: a forced popup is due but this scene has none to open");
    return;
  }
  const int last = static_cast<int>(_forcedPopups.size());
  const auto& entry = _forcedPopups[static_cast<std::size_t>(GetWorld().Rng().Range(0, last))];
  engine::Button* button = entry ? entry->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    GetLog().Error("GameController: the chosen forced popup has no Button");
    return;
  }
  button->OnClick.Raise();
}

void GameController::FixedUpdate() {
  if (GetWorld().DevMode() && GetInput().GetKey(engine::Key::L)) OnShowBoostPopup();
}

void GameController::OnShowBoostPopup() { SetActive(_boostPopup, true); }

void GameController::OnCloseBoostPopup() { SetActive(_boostPopup, false); }

void GameController::OnShowBoostRewarded() {
  engine::Ref<GameController> self = engine::RefOf(this);
  AdsManager::ShowRewarded(
      [self] {
        QueueOnMainThread([self] {
          if (!self) return;
          self->SetGameTime(5.0f);
          if (self->_player) self->_player->OnBoostReward();
          SetActive(self->_boostPopup, false);
        });
      },
      "");
}
