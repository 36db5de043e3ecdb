#pragma once
// Asks the player one poll: a button until it is answered, a popup of answer rows, and 1000
// coins through the coin fly-in for the answer. The answer is remembered under the level
// prefix + "_Poll_" + the poll's id, so a poll pays once.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "flow/progression/GameData.h"
#include "services/polls/PollSystemData.h"

class CoinAnimationController;
class PollAnswer;
class PollPopup;

class PollSystem : public engine::Component {
 public:
  static constexpr int kReward = 1000;

  void Start() override { HandlePollButton(); }
  /// The poll button (after the popup has opened).
  void OnPopupShowClick();
  /// The popup's close button.
  void OnPopupCloseClick();
  bool HasAnsweredCurrentPoll() const;
  std::string PollKey() const;

  // Editor data.
  std::shared_ptr<const PollSystemData> _pollData;
  engine::Ref<CoinAnimationController> _coinController;
  Taloro::Components::Progression::GameData _gameData;
  engine::Template _pollAnswerTemplate;
  engine::Ref<engine::Object> _pollButton;
  engine::Ref<PollPopup> _pollPopup;

 private:
  bool HandlePollButton();
  void PopulatePoll();
  void OnAnswerClicked(PollAnswer& answer);
};
