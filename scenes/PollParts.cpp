/*
 * Wires a poll system to a button on the map and to a popup that is built only when it is opened.
 * A press on the button goes to the opener, which runs the popup template, and then to the system;
 * the close button tells the system first and closes the popup after. The click handlers outlive
 * the function that sets them up, so they keep copies of references and test them before use.
 */
#include "scenes/PollParts.h"

#include "engine/ui/Popup.h"
#include "engine/ui/PopupFrame.h"
#include "finishing/coins/CoinAnimationController.h"
#include "scenes/UiFactory.h"
#include "services/polls/PollAnswer.h"
#include "services/polls/PollPopup.h"
#include "services/polls/PollSystem.h"

namespace scenes {

namespace {

// Builds a row with no parent, an empty title and an icon without a sprite; whoever calls the
// template must attach the row and fill it in.
engine::Object& AnswerRow(engine::World& w) {
  engine::Object& row = w.CreateObject("PollAnswerRow");
  auto& button = row.AddComponent<engine::Button>();
  row.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, {460, 76});
  row.AddComponent<engine::Image>().color = {0.3f, 0.55f, 0.95f, 1.0f};
  auto& answer = row.AddComponent<PollAnswer>();
  engine::Object& icon = w.CreateObject("PollAnswerIcon", &row.GetTransform());
  icon.AddComponent<engine::UiRect>().Place({0.12f, 0.5f}, {50, 50});
  answer._icon = engine::RefOf(&icon.AddComponent<engine::Image>());
  answer._title = engine::RefOf(&MakeLabel(w, row, "PollAnswerTitle", "", {0.55f, 0.5f}, {320, 60}, 32.0f));
  // Captured by value: the local `answer` is gone by the time of a click, and the test skips a row
  // that no longer exists.
  const engine::Ref<PollAnswer> ref = engine::RefOf(&answer);
  button.OnClick.Add([ref] {
    if (ref) ref->OnClicked();
  });
  return row;
}

}  // namespace

PollSystem& BuildPoll(engine::World& world, const GameContent& content, engine::Object& parent,
                      CoinAnimationController& coins) {
  auto& poll = world.CreateObject("PollSystem").AddComponent<PollSystem>();
  // A read-only copy, so the system does not depend on how long `content` lives.
  poll._pollData = std::make_shared<const PollSystemData>(content.poll);
  poll._coinController = engine::RefOf(&coins);
  poll._gameData = content.gameData;
  poll._pollAnswerTemplate = AnswerRow;

  auto& opener = world.CreateObject("PollOpener", &parent.GetTransform()).AddComponent<engine::PopupOpener>();
  const engine::Ref<PollSystem> system = engine::RefOf(&poll);
  // Runs after BuildPoll has returned, so it captures the reference by value and gets the world as
  // an argument.
  opener.popupTemplate = [system](engine::World& w) -> engine::Object& {
    engine::Object& root = w.CreateObject("PollPopupRoot");
    root.AddComponent<engine::UiRect>().Stretch();
    root.AddComponent<engine::Canvas>().sortOrder = 50;
    auto& popup = root.AddComponent<PollPopup>();
    engine::Object& panel = *engine::MakePopupFrame(w, root, "Poll", {600, 560}).panel;
    // Narrow enough to stay clear of the close button in the corner.
    MakeLabel(w, panel, "PollTitle", "What do you like to eat most?", {0.5f, 0.1f}, {440, 60}, 34.0f);
    MakeLabel(w, panel, "PollReward", "Answer for 1000 coins", {0.5f, 0.2f}, {560, 44}, 26.0f).color = {1.0f, 0.86f,
                                                                                                        0.25f, 1.0f};
    engine::Object& answers = w.CreateObject("PollAnswers", &panel.GetTransform());
    answers.AddComponent<engine::UiRect>().Place({0.5f, 0.3f}, {460, 10});
    popup.AnswersLocation = answers.SelfRef();
    auto& close = MakeButton(w, panel, "PollCloseButton", "X", {0.95f, 0.06f}, {56, 56}, glm::vec2(0.0f),
                             {0.9f, 0.35f, 0.4f, 1.0f});
    const engine::Ref<PollPopup> p = engine::RefOf(&popup);
    // The two tests are separate, so the popup still closes when the system is gone.
    close.OnClick.Add([system, p] {
      if (system) system->OnPopupCloseClick();
      if (p) p->Close();
    });
    return root;
  };
  auto& button = MakeButton(world, parent, "PollButton", "Poll", {0.1f, 0.2f}, {160, 70}, glm::vec2(0.0f),
                            {0.95f, 0.55f, 0.25f, 1.0f});
  poll._pollButton = button.GetObject().SelfRef();
  const engine::Ref<engine::PopupOpener> o = engine::RefOf(&opener);
  // The order matters: the system hears of a showing only if OpenSingle reports success.
  button.OnClick.Add([o, system] {
    if (o && o->OpenSingle() && system) system->OnPopupShowClick();
  });
  return poll;
}

}  // namespace scenes
