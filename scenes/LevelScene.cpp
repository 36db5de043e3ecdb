#include "flow/FailStatePanel.h"
#include "flow/GameStateMachine.h"
#include "flow/WarmupStatePanel.h"
#include "flow/WinStatePanel.h"
#include "scenes/GameScenes.h"
#include "meta/CurrencySystem.h"
#include "scenes/SharedSceneParts.h"
#include "services/audio/AudioSystem.h"
#include "services/haptics/HapticSystem.h"
#include "services/review/AppReview.h"
#include "scenes/UiFactory.h"

namespace scenes {

using namespace Taloro::StateManagement;

namespace {

template <class PanelT>
PanelT& MakeStatePanel(engine::World& world, engine::Object& canvas, const std::string& name, glm::vec4 color) {
  engine::Object& panelObject = world.CreateObject(name, &canvas.GetTransform());
  panelObject.AddComponent<engine::UiRect>().Stretch();
  auto& panel = panelObject.AddComponent<PanelT>();
  engine::Object& content = MakePanel(world, panelObject, name + "Content", color);
  content.SetActive(false);
  panel._content = content.SelfRef();
  return panel;
}

}  // namespace

engine::Status BuildLevelScene(engine::World& world, const GameContent& content, int levelNumber) {
  engine::Object& canvas = MakeCanvas(world, "LevelCanvas", 10);
  MakeLabel(world, canvas, "LevelTitle", "Level " + std::to_string(levelNumber), {0.5f, 0.05f}, {400, 60}, 40.0f);

  auto& warmup = MakeStatePanel<WarmupStatePanel>(world, canvas, "WarmupPanel", {0, 0, 0, 0});
  auto& win = MakeStatePanel<WinStatePanel>(world, canvas, "WinPanel", {0.1f, 0.6f, 0.2f, 0.85f});
  auto& fail = MakeStatePanel<FailStatePanel>(world, canvas, "FailPanel", {0.6f, 0.1f, 0.1f, 0.85f});

  engine::Object& winContent = *win._content;
  MakeLabel(world, winContent, "WinTitle", "Level complete!", {0.5f, 0.3f}, {800, 100}, 64.0f);
  auto& winContinue = MakeButton(world, winContent, "WinContinueButton", "Continue", {0.5f, 0.7f}, {360, 90});
  auto& winRestart = MakeButton(world, winContent, "WinRestartButton", "Restart", {0.5f, 0.82f}, {300, 70});
  winContinue.OnClick.Add([&win] { win.ContinueButtonClicked(); });
  winRestart.OnClick.Add([&win] { win.RestartButtonClicked(); });

  engine::Object& failContent = *fail._content;
  MakeLabel(world, failContent, "FailTitle", "Level failed", {0.5f, 0.3f}, {800, 100}, 64.0f);
  auto& failRestart = MakeButton(world, failContent, "FailRestartButton", "Try again", {0.5f, 0.7f}, {360, 90});
  failRestart.OnClick.Add([&fail] { fail.RestartButtonClicked(); });

  engine::Object& machineObject = world.CreateObject("GameStateMachine");
  const SoundAndSettings sound = MakeSoundAndSettings(world, content);
  auto& currency = MakeCurrency(world, canvas);
  MakeSettingsButton(world, canvas);
  world.CreateObject("AppReview", &machineObject.GetTransform()).AddComponent<AppReview>();
  auto& machine = machineObject.AddComponent<GameStateMachine>();
  machine._plugins = {engine::RefOf<Taloro::PluginSystem>(&currency), engine::RefOf<Taloro::PluginSystem>(sound.audio),
                      engine::RefOf<Taloro::PluginSystem>(sound.haptics)};
  const engine::Ref<engine::Object> winRef = win._content, failRef = fail._content, warmRef = warmup._content;
  machine._stateConfigurablesList = {
      StateConfigurables(GameState::Warmup, {winRef, failRef}, {}, engine::RefOf<StatePanel>(&warmup), 0.0f),
      StateConfigurables(GameState::Gameplay, {warmRef}, {}),
      StateConfigurables(GameState::Finishing, {warmRef}, {}),
      StateConfigurables(GameState::Fail, {}, {}, engine::RefOf<StatePanel>(&fail), 1.0f),
      StateConfigurables(GameState::Win, {}, {}, engine::RefOf<StatePanel>(&win), 1.0f),
  };
  return engine::Status::Ok();
}

}  // namespace scenes
