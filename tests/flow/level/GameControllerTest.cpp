/*
 * Runs the level controller in a miniature level and checks its countdown, collection progress,
 * experience and the way a level ends. Build stores the time upgrade, creates the objects and
 * wires the controller, and has to be called before anything else in a test. Items are then fed in
 * through the player, which passes them on to the controller, and the results are read from its
 * values, the labels, the bars and the stored preferences. The five items total 100 points and 80
 * of them fill the bar, the same share that decides between a win and a fail.
 */
#include "flow/level/GameController.h"
#include "flow/progression/LevelProgression.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/services/audio/SilentAudioDevice.h"
#include "engine/tween/Tweens.h"
#include "hole/food/Collectable.h"
#include "hole/player/Player.h"
#include "hole/player/ProgressionSystem.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/upgrades/UpgradeAssets.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "tests/support/WorldFixture.h"

using Taloro::StateManagement::GameState;

namespace {

// A level in miniature: a controller with the hole and its experience under it, the
// upgrade and currency plug-ins, and five items worth 20 points each.
class GameControllerTest : public testing_support::WorldFixture {
 protected:
  // The countdown starts at baseTime plus 5 seconds for each level of the time upgrade: the
  // defaults give 60 + 5 = 65.
  void Build(int timeLimitLevel = 1, float baseTime = 60.0f) {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    world.Install(std::make_unique<engine::Tweens>(world));
    // Written before the scene is built, because the upgrade level is read from the preferences
    // while it is set up. The key starts with the game name G that the level progression below
    // supplies.
    Prefs().SetInt("G-upg-Upgrade_time_limit", timeLimitLevel);
    std::vector<std::shared_ptr<const Taloro::UpgradeSystem::Upgrade>> upgrades;
    ASSERT_TRUE(Taloro::UpgradeSystem::LoadUpgradeAssets(VIMMO_ASSETS_DIR "/upgrades", upgrades).ok());
    // One kind is shared by the five items, so changing this amount later changes what each item
    // not yet swallowed is worth.
    kind.RewardAmount = 20.0f;
    world.Build([&] {
      // The plug-ins take the game name from the level progression.
      auto& lp =
          world.CreateObject("LevelProgression").AddComponent<Taloro::Components::Progression::LevelProgression>();
      lp._currentData = Taloro::Components::Progression::GameData("Level", "G", "", "", 2, 5);
      for (int i = 0; i < 5; ++i) {
        auto& item = world.CreateObject("Food" + std::to_string(i));
        // Kept away from the hole at the origin, so that points come from Swallow and not from an
        // item falling in.
        item.GetTransform().SetPosition({5.0f + static_cast<float>(i), 0.0f, 5.0f});
        // Points at the fixture's own kind, which therefore has to live as long as the items do.
        item.AddComponent<Collectable>().Data = &kind;
        items.push_back(item.GetComponent<Collectable>());
      }
      auto& upgradeSystem = world.CreateObject("Upgrades").AddComponent<Taloro::UpgradeSystem::UpgradeSystem>();
      upgradeSystem._availableUpgrades = upgrades;
      auto& currency = world.CreateObject("Currency").AddComponent<Taloro::CurrencySystem::CurrencySystem>();
      auto& ui = world.CreateObject("UI");
      timeText = &world.CreateObject("Time", &ui.GetTransform()).AddComponent<engine::Label>();
      timerBackground = &world.CreateObject("TimerBg", &ui.GetTransform()).AddComponent<engine::Image>();
      progress = &world.CreateObject("Progress", &ui.GetTransform()).AddComponent<engine::Slider>();
      progressTitle = &world.CreateObject("ProgressTitle", &ui.GetTransform()).AddComponent<engine::Label>();
      expFill = &world.CreateObject("Exp", &ui.GetTransform()).AddComponent<engine::Image>();

      auto& root = world.CreateObject("GameController");
      auto& hole = world.CreateObject("Hole", &root.GetTransform());
      auto& exp = hole.AddComponent<ProgressionSystem>();
      // The hole needs 30 points to grow. One item of 20 is not enough, which lets the experience
      // test look at a partly filled bar first.
      exp._baseExp = 30.0f;
      exp._levelExpMultiplier = 1.0f;
      exp._data = Taloro::Components::Progression::GameData("Level", "G", "", "", 2, 5);
      player = &hole.AddComponent<Player>();
      player->_speed = 4.0f;
      // The growth per level, which the experience test expects to see added to the scale.
      player->_scaleStep = 0.5f;
      controller = &root.AddComponent<GameController>();
      controller->_timeLeft = baseTime;
      controller->_additionalTimePerLevel = 5.0f;
      controller->_timeText = engine::RefOf(timeText);
      controller->_timerBackground = engine::RefOf(timerBackground);
      controller->_progressSlider = engine::RefOf(progress);
      controller->_progressSliderTitle = engine::RefOf(progressTitle);
      controller->_expSlider = engine::RefOf(expFill);
      // The references are made for the shared base type, since the controller's list holds
      // plug-ins of different classes.
      controller->_plugins = {engine::RefOf<Taloro::PluginSystem>(&currency),
                              engine::RefOf<Taloro::PluginSystem>(&upgradeSystem)};
      for (GameState s :
           {GameState::Warmup, GameState::Gameplay, GameState::Finishing, GameState::Fail, GameState::Win})
        controller->_stateConfigurablesList.emplace_back(s, std::vector<engine::Ref<engine::Object>>{},
                                                         std::vector<engine::Ref<engine::Object>>{});
    });
  }
  // Goes through the player instead of calling the controller, so the same hand-over is exercised
  // as when the hole swallows an item.
  void Swallow(int index) { player->OnCollected(items[static_cast<std::size_t>(index)]); }

  CollectableData kind;
  std::vector<Collectable*> items;
  GameController* controller = nullptr;
  Player* player = nullptr;
  engine::Label* timeText = nullptr;
  engine::Image* timerBackground = nullptr;
  engine::Slider* progress = nullptr;
  engine::Label* progressTitle = nullptr;
  engine::Image* expFill = nullptr;
};

TEST_F(GameControllerTest, CountdownStartsFromTheTimeLimitUpgradeWithoutFloatingText) {
  Build(3, 60.0f);
  // 60 + 3 x 5 = 75. The label must show the full value from the start, with the upgrade already
  // included.
  EXPECT_FLOAT_EQ(controller->TimeLeft(), 75.0f);
  EXPECT_EQ(timeText->Text(), "75.0");
  // 5 items x 20 points, summed up while the level is set up.
  EXPECT_FLOAT_EQ(controller->MaxCollectionPoints(), 100.0f);
}

TEST_F(GameControllerTest, CountdownRunsOnlyInGameplay) {
  Build();
  Simulate(1.0);
  EXPECT_FLOAT_EQ(controller->TimeLeft(), 65.0f) << "no countdown in Warmup";
  controller->OnStartGameplayClicked();
  EXPECT_EQ(controller->CurrentState(), GameState::Gameplay);
  Simulate(1.0);
  EXPECT_NEAR(controller->TimeLeft(), 64.0f, 1e-3);
  // Leaving Gameplay must stop the clock at the value it had, hence the same 64 after another
  // second.
  controller->SetState(GameState::Finishing, "");
  Simulate(1.0);
  EXPECT_NEAR(controller->TimeLeft(), 64.0f, 1e-3);
}

TEST_F(GameControllerTest, WarningBlinksOnceForItsDurationThenTurnsWhite) {
  Build(1, 4.0f);  // 4 s plus the 5 s of time level 1
  controller->OnStartGameplayClicked();
  // 9 - 5.45 leaves 3.55 seconds, just above the limit of 3.5. The next 0.2 seconds bring it to
  // 3.35, inside the warning.
  Simulate(5.45);
  EXPECT_EQ(timerBackground->color, glm::vec4(1.0f)) << "the warning starts at 3.5 s left";
  Simulate(0.2);
  EXPECT_NE(timerBackground->color, glm::vec4(1.0f));
  EXPECT_EQ(timerBackground->color.x, 1.0f) << "red stays full while green and blue fade";
  // The total is now 9.25 seconds, so the countdown has run out and the colour must be back to
  // white.
  Simulate(3.6);
  EXPECT_EQ(timerBackground->color, glm::vec4(1.0f));
  EXPECT_LE(controller->TimeLeft(), 0.0f);
}

TEST_F(GameControllerTest, CountdownDisplayRoundsHundredthsHalfToEven) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // 0.25 lies exactly between two tenths and goes to the even one, 0.2, where ordinary rounding
  // would give 0.3. 9.96 carries over into another digit, and -0.03 rounds to zero and must lose
  // its sign.
  for (const Case& c :
       {Case{75.0f, "75.0"}, Case{3.14f, "3.1"}, Case{0.25f, "0.2"}, Case{0.0f, "0.0"}, Case{9.96f, "10.0"},
        // The countdown stops a little below zero: no sign on a shown zero.
        Case{-0.004f, "0.0"}, Case{-0.03f, "0.0"}, Case{-0.0f, "0.0"}})
    EXPECT_EQ(GameController::FormatTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(GameControllerTest, CollectionProgressCompletesOncePunchesAndEndsTheCountdown) {
  Build();
  controller->OnStartGameplayClicked();
  Swallow(0);
  // The bar measures against 80 and not against all 100 points: 20 / 80 = 0.25.
  EXPECT_FLOAT_EQ(progress->Value(), 0.25f);
  EXPECT_EQ(progressTitle->Text(), "25%");
  Swallow(1);
  EXPECT_FLOAT_EQ(progress->Value(), 0.5f);
  EXPECT_EQ(progressTitle->Text(), "50%");
  Swallow(2);
  EXPECT_EQ(progressTitle->Text(), "75%");
  // The fourth item makes 80 / 80, which fills the bar although one item is still left.
  Swallow(3);
  EXPECT_FLOAT_EQ(progress->Value(), 1.0f);
  EXPECT_EQ(progressTitle->Text(), "Complete!");
  EXPECT_FLOAT_EQ(controller->TimeLeft(), 0.01f) << "with more than 3 s left the countdown ends next frame";
  auto* tweens = world.Find<engine::Tweens>();
  // The tween is counted on the bar's object right after completion, before a frame can finish it.
  EXPECT_EQ(tweens->CountTweensOf(progress->GetObject()), 1) << "the bar is punched once";
  // Overwritten by hand so that a later write by the controller would be visible.
  progressTitle->SetText("changed");
  Swallow(4);
  EXPECT_EQ(progressTitle->Text(), "changed") << "a full bar changes nothing more";
  // Points keep adding up after the bar is full, so the final score can reach the whole 100.
  EXPECT_FLOAT_EQ(controller->CurrentCollectionPoints(), 100.0f);
}

TEST_F(GameControllerTest, ExperienceReachingTheNeedGrowsTheHoleOnceAndResets) {
  Build();
  Simulate(0.2);  // the hole applies its size upgrade first
  controller->OnStartGameplayClicked();
  // Taken after the size upgrade has been applied; otherwise that change would be mixed into the
  // growth measured below.
  const float scaleBefore = player->GetTransform().LocalScale().x;
  Swallow(0);
  EXPECT_FLOAT_EQ(controller->CurrentPlayerExp(), 20.0f);
  EXPECT_NEAR(expFill->fillAmount, 20.0f / 30.0f, 1e-5);
  kind.RewardAmount = 10.0f;  // 20 + 10 reaches the need of 30 exactly
  Swallow(1);
  // Reaching the need exactly counts as a level-up, and the experience starts again from zero.
  EXPECT_FLOAT_EQ(controller->CurrentPlayerExp(), 0.0f);
  EXPECT_FLOAT_EQ(expFill->fillAmount, 1.0f) << "the bar keeps its fill until the next item";
  // The growth is not instant, so time is given for it to end. One step of 0.5 proves that the
  // hole grew once and not twice.
  Simulate(0.6);
  EXPECT_NEAR(player->GetTransform().LocalScale().x, scaleBefore + 0.5f, 1e-4);
}

TEST_F(GameControllerTest, AnAbsentCollectableIsIgnored) {
  Build();
  Collectable* gone = items[0];
  world.Destroy(gone->GetObject());
  // No frame has run since Destroy, so the pointer still leads to an object marked as destroyed.
  // The controller must treat it like the null in the next call and add no points.
  controller->OnCollected(gone);
  controller->OnCollected(nullptr);
  EXPECT_FLOAT_EQ(controller->CurrentCollectionPoints(), 0.0f);
}

TEST_F(GameControllerTest, LevelContextShowsTheLevelNumber) {
  Build();
  auto& title = world.CreateObject("LevelTitle").AddComponent<engine::Label>();
  // Assigned after the build, which works because the title is written when the level context is
  // set.
  controller->_levelTitle = engine::RefOf(&title);
  // The arguments are whether the level may unlock, the level number to show and whether there is
  // a reward.
  controller->SetCanUnlockLevel(true, 7, true);
  EXPECT_EQ(title.Text(), "7");
  EXPECT_EQ(controller->GameMapLevel(), 7);
  EXPECT_TRUE(controller->CanUnlockLevel());
  EXPECT_TRUE(controller->HasReward());
}

}  // namespace

namespace {

TEST(GameControllerCoins, CollectionPointsBecomeCoinsWithTiesToEven) {
  struct Case {
    float points, ratio;
    int coins;
  };
  // 25 x 0.5 = 12.5 goes down to 12 and 27 x 0.5 = 13.5 goes up to 14, each to the even neighbour.
  // 10.2 is no tie and simply rounds to 10.
  for (const Case& c : {Case{25.0f, 0.5f, 12}, Case{27.0f, 0.5f, 14}, Case{26.0f, 0.5f, 13}, Case{10.2f, 1.0f, 10},
                        Case{0.0f, 3.0f, 0}})
    EXPECT_EQ(GameController::CoinsFor(c.points, c.ratio), c.coins) << c.points << " x " << c.ratio;
}

class GameControllerLevelEndTest : public GameControllerTest {
 protected:
  void SwallowPoints(float points) {
    // A single item carries the whole score. The maximum of 100 was already summed during Build,
    // so raising the amount here does not shift it, and the points are a percentage at the same
    // time.
    kind.RewardAmount = points;
    Swallow(0);
  }
  engine::Object& Panel(const char* name) {
    auto& o = world.CreateObject(name);
    // Starts inactive, so a later active state must come from the controller.
    o.SetActive(false);
    return o;
  }
};

TEST_F(GameControllerLevelEndTest, EightyOfAHundredWinsAndItsPanelOpensAfterTheDirectPayout) {
  Build();
  auto& win = Panel("Win");
  auto& fail = Panel("Fail");
  controller->_endGameWinPanel = win.SelfRef();
  controller->_endGameRestartPanel = fail.SelfRef();
  controller->OnStartGameplayClicked();
  SwallowPoints(80.0f);
  // Set directly and not through the finishing button, since the cameras and lights play no part
  // here.
  controller->SetState(GameState::Finishing, "");
  // This call decides the result from the collected share: 80 / 100 is just enough to win.
  controller->OnCollectionFinished();
  EXPECT_EQ(controller->CurrentState(), GameState::Win);
  // 2.4 and then 2.6 seconds bracket the wait of 2.5, so both an early and a late panel would
  // fail.
  Simulate(2.4);
  EXPECT_FALSE(win.ActiveSelf()) << "without an ads manager the end panel waits 2.5 s";
  Simulate(0.2);
  EXPECT_TRUE(win.ActiveSelf());
  EXPECT_FALSE(fail.ActiveSelf());
}

TEST_F(GameControllerLevelEndTest, ASeventyNineNineLevelFails) {
  Build();
  controller->OnStartGameplayClicked();
  // Just below the limit of 80, to show that the share is not rounded up before it is compared.
  SwallowPoints(79.9f);
  controller->SetState(GameState::Finishing, "");
  controller->OnCollectionFinished();
  EXPECT_EQ(controller->CurrentState(), GameState::Fail);
}

TEST_F(GameControllerLevelEndTest, LoadNextSceneResetsTheUpgradesAndAdvancesOnlyWhenTheLevelMayUnlock) {
  Build();
  // Both start above 1, so the reset is visible. It has to happen even though the level itself may
  // not unlock.
  Prefs().SetInt("G-upg-Upgrade_size", 4);
  Prefs().SetInt("G-upg-Upgrade_speed", 3);
  controller->SetCanUnlockLevel(false, 3, true);
  controller->LoadNextScene();
  EXPECT_EQ(Prefs().GetInt("G-upg-Upgrade_size"), 1);
  EXPECT_EQ(Prefs().GetInt("G-upg-Upgrade_speed"), 1);
  // The second argument is the value for a missing key, so this holds whether the key was left
  // unwritten or still says 1.
  EXPECT_EQ(Prefs().GetInt("GTAL", 1), 1) << "no advance when the level may not unlock";
  EXPECT_EQ(Analytics().CountDesign("Unlocked_Level_2"), 0);
}

TEST_F(GameControllerLevelEndTest, ContinuingTwiceBeforeTheSceneGoesAdvancesOnce) {
  Build();
  controller->SetCanUnlockLevel(true, 1, false);
  controller->LoadNextScene();
  controller->LoadNextScene();  // a second press in the same frame
  // The first call moves the stored level from 1 to 2. The second must find that this was done
  // already, or the level would be 3 and a further unlock would be reported.
  EXPECT_EQ(Prefs().GetInt("GTAL", 1), 2);
  EXPECT_EQ(Analytics().CountDesign("Unlocked_Level_2"), 1);
  EXPECT_EQ(Analytics().CountDesign("Unlocked_Level_3"), 0);
}

TEST_F(GameControllerLevelEndTest, TheFinishingStartSwitchesTheSceneOver) {
  Build();
  auto& gameplayCam = world.CreateObject("GameplayCam");
  // The finishing camera and light start inactive and the gameplay pair starts active, so each of
  // the four has to change.
  auto& finishCam = Panel("FinishCam");
  auto& light = world.CreateObject("GameplayLight");
  auto& finishLight = Panel("FinishLight");
  controller->_vCamGameplay = gameplayCam.SelfRef();
  controller->_vCamFinishingScene = finishCam.SelfRef();
  controller->_gameplayLighting = light.SelfRef();
  controller->_finishingLight = finishLight.SelfRef();
  controller->OnStartGameplayClicked();
  // One call both changes the state and swaps the objects; no frame is run before the checks.
  controller->OnStartFinishingSceneClicked();
  EXPECT_EQ(controller->CurrentState(), GameState::Finishing);
  EXPECT_FALSE(gameplayCam.ActiveSelf());
  EXPECT_FALSE(light.ActiveSelf());
  EXPECT_TRUE(finishCam.ActiveSelf());
  EXPECT_TRUE(finishLight.ActiveSelf());
}

}  // namespace
