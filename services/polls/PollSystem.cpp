/*
 * Runs the poll from button to reward. Start hides the button if the stored answer flag is set;
 * opening the popup fills it with one row per answer, and a click on a row stores the flag, pays
 * and hides the button. The preference under PollKey is what decides whether the poll counts as
 * answered, so it also holds after a restart.
 */
#include "services/polls/PollSystem.h"

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Transform.h"
#include "finishing/coins/CoinAnimationController.h"
#include "meta/currency/CurrencySystem.h"
#include "services/polls/PollAnswer.h"
#include "services/polls/PollPopup.h"

std::string PollSystem::PollKey() const {
  // Changing the poll's ID or the level prefix gives a new key, and the poll counts as unanswered
  // again.
  return _gameData.GameLevelPrefix() + "_Poll_" + (_pollData ? _pollData->ID : std::string());
}

bool PollSystem::HasAnsweredCurrentPoll() const { return Prefs().GetInt(PollKey(), 0) == 1; }

bool PollSystem::HandlePollButton() {
  const bool answered = HasAnsweredCurrentPoll();
  if (_pollButton) _pollButton->SetActive(!answered);
  return answered;
}

void PollSystem::OnPopupShowClick() {
  GetAnalytics().DesignEvent("Poll_Shown");
  PopulatePoll();
}

void PollSystem::OnPopupCloseClick() { GetAnalytics().DesignEvent("Poll_Closed"); }

void PollSystem::PopulatePoll() {
  // Searches the world for the popup, which is why it must be open before the button's handler
  // runs.
  _pollPopup = engine::RefOf(GetWorld().FindFirst<PollPopup>());
  if (!_pollPopup || !_pollPopup->AnswersLocation || !_pollData || !_pollAnswerTemplate) {
    GetLog().Error("PollSystem: no open poll popup, answer row or poll to fill it with");
    return;
  }
  engine::Transform& location = _pollPopup->AnswersLocation->GetTransform();
  for (std::size_t i = 0; i < _pollData->Answers.size(); ++i) {
    // Counts the children before the new row is added: with 90 pixels of spacing and an empty
    // parent, the rows land at 0, -90 and -180.
    const float y = -static_cast<float>(location.ChildCount()) * _pollPopup->_rowSpacing;
    engine::Object& row =
        GetWorld().Instantiate(_pollAnswerTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &location);
    row.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    row.SetName("PollAnswer" + std::to_string(i));  // how scripts and tests press an answer
    auto* answer = row.GetComponentInChildren<PollAnswer>(true);
    if (!answer) continue;
    const PollAnswerData& data = _pollData->Answers[i];
    // The row's ID is its index in Answers, counted from 0; the analytics event reports it.
    answer->SetData(data.Title, data.Icon, static_cast<int>(i));
    answer->OnClickedEvent = [this](PollAnswer& a) { OnAnswerClicked(a); };
  }
}

void PollSystem::OnAnswerClicked(PollAnswer& answer) {
  // One payment per poll: a second click on a row (or a row of a popup left open) finds the
  // poll answered and pays nothing.
  if (HasAnsweredCurrentPoll()) {
    GetLog().Info("PollSystem: poll \"" + PollKey() + "\" is already answered; nothing to pay");
    return;
  }
  // Stored before anything is paid, so a further click already meets the check above.
  Prefs().SetInt(PollKey(), 1);
  GetAnalytics().DesignEvent("Poll_Answer_" + _pollData->ID + "_A" + std::to_string(answer.ID));
  if (_pollPopup) _pollPopup->Close();
  if (_coinController) {
    // The fly-in credits the coins itself; the branch below is for a scene without it, so just one
    // of the two pays.
    _coinController->AddCoins(static_cast<float>(kReward), true);
  } else if (auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get()) {
    GetLog().Error("PollSystem: no coin fly-in; the reward is credited without it");
    currency->AddAmount(static_cast<float>(kReward));
  }
  HandlePollButton();
}
