/*
 * Drives a GameStateMachine through its states in a test world and checks the state it settles in,
 * the objects it switches and the calls that reach plugins, player and panels. Build lays out the
 * scene in one creation pass and leaves pointers to its parts in the fixture, which the tests then
 * read as probes. Subclasses of the machine, player and plugin log the hooks in the order they are
 * called. Time moves only through Simulate and Frames, which matters because the Win and Fail
 * panels appear after a delay.
 */
#include "flow/state/GameStateMachine.h"

#include <gtest/gtest.h>

#include "flow/progression/LevelProgression.h"
#include "flow/state/FailStatePanel.h"
#include "flow/state/WarmupStatePanel.h"
#include "flow/state/WinStatePanel.h"
#include "lib/player/PlayerBase.h"
#include "tests/support/WorldFixture.h"

using namespace Taloro::StateManagement;
using Taloro::Components::Progression::GameData;
using Taloro::Components::Progression::LevelProgression;

namespace {

class RecordingPlayer : public Taloro::Player::PlayerBase {
 public:
  std::vector<std::string> calls;
  // Runs the base version first, so ActionsBlocked() still reports the real flag while the log
  // keeps the order of calls.
  void SetActionsBlocked(bool v) override {
    PlayerBase::SetActionsBlocked(v);
    calls.push_back(v ? "block" : "unblock");
  }
  // This and the next three overrides only log; the base versions do not run.
  void Warmup() override { calls.push_back("warmup"); }
  void StartGameplay() override { calls.push_back("start"); }
  void SetWin() override { calls.push_back("win"); }
  void SetFail() override { calls.push_back("fail"); }
};

class RecordingPlugin : public Taloro::PluginSystem {
 public:
  std::vector<std::string> prefixes;
  // The length of prefixes is the number of initialisations, so a second call would show up as an
  // extra entry.
  void Initialize(const std::string& p) override {
    PluginSystem::Initialize(p);
    prefixes.push_back(p);
  }
};

class Machine : public GameStateMachine {
 public:
  // Holds every entered state in order, including the Warmup entered during creation.
  std::vector<GameState> entered;
  int nextLevel = 0, restarts = 0;
  using GameStateMachine::CurrentStateConfig;

 protected:
  void OnStateEnter(GameState s) override { entered.push_back(s); }
  // Replaces the base action with a counter, so a panel button can be followed to the machine
  // without changing level; RestartLevel below does the same.
  void StartNextLevel() override { ++nextLevel; }
  void RestartLevel() override { ++restarts; }
};

class GameStateMachineTest : public testing_support::WorldFixture {
 protected:
  // Builds a machine with a panel per Warmup, Win and Fail and two switched objects.
  Machine& Build(float panelTime = 1.5f, bool withPlayer = false, bool withProgression = false) {
    // Creation hooks run after this lambda returns. Everything set inside it, such as the state
    // list, plugins and player, is therefore in place when the machine enters Warmup.
    return world.Build([&]() -> Machine& {
      if (withProgression) {
        auto& lp = world.CreateObject("LevelProgression").AddComponent<LevelProgression>();
        // The second argument is the game name, which the plugins receive as their prefix.
        lp._currentData = GameData("Level", "Vimmo", "", "", 2, 5);
      }
      a = &world.CreateObject("A");
      b = &world.CreateObject("B");
      // B starts off, so finding it on later proves that a state switched it.
      b->SetActive(false);
      // The tag is a null pointer that is never dereferenced; it only carries the type. A
      // WinStatePanel* tag makes PanelT WinStatePanel.
      auto makePanel = [&](auto* tag, const char* name) -> auto& {
        using PanelT = std::remove_pointer_t<decltype(tag)>;
        auto& o = world.CreateObject(name);
        auto& p = o.AddComponent<PanelT>();
        // The content is a separate child that starts off, so its own active flag tells whether
        // the panel has been shown.
        auto& content = world.CreateObject(std::string(name) + "Content", &o.GetTransform());
        content.SetActive(false);
        p._content = content.SelfRef();
        return p;
      };
      warmup = &makePanel(static_cast<WarmupStatePanel*>(nullptr), "Warmup");
      win = &makePanel(static_cast<WinStatePanel*>(nullptr), "Win");
      fail = &makePanel(static_cast<FailStatePanel*>(nullptr), "Fail");
      auto& o = world.CreateObject("Machine");
      plugin = &o.AddComponent<RecordingPlugin>();
      if (withPlayer) player = &o.AddComponent<RecordingPlayer>();
      auto& m = o.AddComponent<Machine>();
      if (withPlayer) m._playerBase = engine::RefOf<Taloro::Player::PlayerBase>(player);
      m._plugins = {engine::RefOf<Taloro::PluginSystem>(plugin)};
      const auto A = a->SelfRef(), B = b->SelfRef();
      // The first list is switched off and the second on, and the empty refs stand for absent
      // slots. Warmup is given 5 seconds on purpose: its panel showing at once proves that the
      // delay is not applied there.
      m._stateConfigurablesList = {
          StateConfigurables(GameState::Warmup, {}, {}, engine::RefOf<StatePanel>(warmup), 5.0f),
          // B is in both lists: it must end switched on.
          StateConfigurables(GameState::Gameplay, {A, B, {}}, {B, {}}),
          StateConfigurables(GameState::Finishing, {}, {A}),
          StateConfigurables(GameState::Fail, {}, {}, engine::RefOf<StatePanel>(fail), panelTime),
          StateConfigurables(GameState::Win, {}, {}, engine::RefOf<StatePanel>(win), panelTime),
          StateConfigurables(GameState::Paused, {}, {}),
      };
      return m;
    });
  }
  // These pointers do not own anything and are null until Build runs. The player stays null unless
  // Build is asked for one.
  engine::Object* a = nullptr;
  engine::Object* b = nullptr;
  WarmupStatePanel* warmup = nullptr;
  WinStatePanel* win = nullptr;
  FailStatePanel* fail = nullptr;
  RecordingPlugin* plugin = nullptr;
  RecordingPlayer* player = nullptr;
};

TEST_F(GameStateMachineTest, CreationInitialisesPluginsThenEntersWarmupWithItsPanelAtOnce) {
  Machine& m = Build();
  EXPECT_EQ(m.CurrentState(), GameState::Warmup);
  // No frame has been run yet, so all of this must happen within creation itself.
  ASSERT_EQ(plugin->prefixes.size(), 1u);
  EXPECT_EQ(plugin->prefixes[0], "");  // no level progression in the scene
  EXPECT_EQ(m.entered, std::vector<GameState>{GameState::Warmup});
  EXPECT_TRUE(warmup->_content->ActiveSelf()) << "the warmup panel ignores its activation time";
}

TEST_F(GameStateMachineTest, PluginsGetTheGameNameFromTheLevelProgression) {
  Build(1.0f, false, true);
  ASSERT_EQ(plugin->prefixes.size(), 1u);
  EXPECT_EQ(plugin->prefixes[0], "Vimmo");
}

TEST_F(GameStateMachineTest, SetStateToTheCurrentStateChangesNothing) {
  Machine& m = Build();
  m.SetState(GameState::Gameplay, "first");
  // Both objects are set by hand to the opposite of what Gameplay gives them, so a repeated switch
  // would be noticed.
  b->SetActive(false);
  a->SetActive(true);
  m.SetState(GameState::Gameplay, "second");
  EXPECT_EQ(m.LastStateChangeReason(), "first");
  EXPECT_TRUE(a->ActiveSelf()) << "objects must not be switched again";
  EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(GameStateMachineTest, ObjectInBothListsEndsOnAndAbsentSlotsAreSkipped) {
  Machine& m = Build();
  m.SetState(GameState::Gameplay, "");
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(GameStateMachineTest, TransitionRules) {
  struct Case {
    std::vector<GameState> path;
    GameState expected;
  };
  // Each path starts from Warmup. Win and Fail hold against the later changes tried here, while
  // Gameplay may go back to Warmup.
  const std::vector<Case> cases = {
      {{GameState::Gameplay, GameState::Finishing, GameState::Win, GameState::Fail}, GameState::Win},
      {{GameState::Gameplay, GameState::Finishing, GameState::Fail, GameState::Win}, GameState::Fail},
      {{GameState::Gameplay, GameState::Finishing, GameState::Win}, GameState::Win},
      {{GameState::Gameplay, GameState::Warmup}, GameState::Warmup},
      {{GameState::Fail, GameState::Warmup}, GameState::Fail},
  };
  for (const auto& c : cases) {
    // A world per case is needed because a machine that has reached Win or Fail would carry that
    // state into the next path.
    engine::World fresh;
    Machine& m = fresh.Build([&]() -> Machine& {
      auto& mm = fresh.CreateObject("M").AddComponent<Machine>();
      for (GameState s :
           {GameState::Warmup, GameState::Gameplay, GameState::Finishing, GameState::Fail, GameState::Win})
        mm._stateConfigurablesList.emplace_back(s, std::vector<engine::Ref<engine::Object>>{},
                                                std::vector<engine::Ref<engine::Object>>{});
      return mm;
    });
    for (GameState s : c.path) m.SetState(s, "");
    EXPECT_EQ(m.CurrentState(), c.expected) << "after " << c.path.size() << " changes";
  }
}

TEST_F(GameStateMachineTest, PlayerIsBlockedInEveryStateButGameplay) {
  Machine& m = Build(0.5f, true);
  EXPECT_TRUE(player->ActionsBlocked());
  m.SetState(GameState::Gameplay, "");
  EXPECT_FALSE(player->ActionsBlocked());
  m.SetState(GameState::Paused, "");
  EXPECT_TRUE(player->ActionsBlocked());
  m.SetState(GameState::Finishing, "");
  EXPECT_TRUE(player->ActionsBlocked());
  m.SetState(GameState::Win, "");
  EXPECT_TRUE(player->ActionsBlocked());
  // By state: Warmup gives block, warmup; Gameplay unblock, start; Paused block; Finishing block;
  // Win block, win. The block is sent again on each entry, even when the player is already
  // blocked.
  const std::vector<std::string> expected = {"block", "warmup", "unblock", "start", "block", "block", "block", "win"};
  EXPECT_EQ(player->calls, expected);
}

TEST_F(GameStateMachineTest, WinPanelShowsAfterItsActivationTimeAndWiresTheHooks) {
  Machine& m = Build(1.5f);
  m.SetState(GameState::Gameplay, "");
  m.SetState(GameState::Finishing, "");
  // The panel has no callbacks before it is activated, so these early clicks must neither fail nor
  // be remembered for later.
  win->ContinueButtonClicked();  // not yet activated: nothing happens
  win->RestartButtonClicked();
  m.SetState(GameState::Win, "");
  EXPECT_EQ(m.entered.back(), GameState::Win);
  Simulate(1.4);
  EXPECT_FALSE(win->_content->ActiveSelf());
  EXPECT_EQ(m.nextLevel + m.restarts, 0);
  // Brings the total to 1.5 s, the activation time; the 1.4 s before it fell just short.
  Simulate(0.1);
  EXPECT_TRUE(win->_content->ActiveSelf());
  win->ContinueButtonClicked();
  win->RestartButtonClicked();
  EXPECT_EQ(m.nextLevel, 1);
  EXPECT_EQ(m.restarts, 1);
}

TEST_F(GameStateMachineTest, FailPanelWithZeroTimeShowsOnTheNextFrame) {
  Machine& m = Build(0.0f);
  m.SetState(GameState::Fail, "");
  // Even with a zero delay the panel is not active inside the SetState call, so this click is lost
  // and the final count is 1, not 2.
  fail->RestartButtonClicked();
  EXPECT_FALSE(fail->_content->ActiveSelf());
  Frames(1);
  EXPECT_TRUE(fail->_content->ActiveSelf());
  fail->RestartButtonClicked();
  EXPECT_EQ(m.restarts, 1);
}

TEST_F(GameStateMachineTest, PanelsGivenParametersOfAnotherTypeCountAsNone) {
  Build();
  auto params = std::make_shared<FailStateParams>();
  int calls = 0;
  params->OnRestartButtonClicked = [&] { ++calls; };
  // Activated directly, without the machine. The mismatched parameters cost the panel its
  // callbacks but must not keep the content hidden.
  win->Activate(params);
  win->RestartButtonClicked();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(win->_content->ActiveSelf());
}

TEST_F(GameStateMachineTest, PanelSequenceStopsWithTheMachineObject) {
  Machine& m = Build(1.0f);
  m.SetState(GameState::Fail, "");
  // Destroyed while the 1 s delay is pending. The panel lives on its own object, so it can still
  // be read after 2 s to show that the sequence ended with the machine.
  world.Destroy(m.GetObject());
  Simulate(2.0);
  EXPECT_FALSE(fail->_content->ActiveSelf());
}

TEST_F(GameStateMachineTest, StateChangesAreTraced) {
  Machine& m = Build();
  m.SetState(GameState::Gameplay, "");
  auto states = world.GetTrace().OfKind("state");
  // Two entries, because the Warmup entered at creation is traced as well as the explicit change.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0]["state"], "Warmup");
  EXPECT_EQ(states[1]["state"], "Gameplay");
  EXPECT_EQ(states[1]["from"], "Warmup");
}

TEST_F(GameStateMachineTest, SceneStartSetsTargetFrameRate) {
  Build();
  Frames(1);
  EXPECT_EQ(world.GetTime().targetFrameRate, 60);
}

}  // namespace
