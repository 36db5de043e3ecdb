// The time-out of the level controller: the revive offer, its skip fade and time limit,
// the revive reward, the end of the gameplay phase, the boost and the forced popups.
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/services/review/RecordingStoreReview.h"
#include "engine/tween/Tweens.h"
#include "finishing/gauge/CircularGaugeController.h"
#include "flow/level/GameController.h"
#include "flow/level/PopupsPromoter.h"
#include "flow/progression/LevelProgression.h"
#include "hole/player/Player.h"
#include "hole/player/ProgressionSystem.h"
#include "services/review/AppReview.h"
#include "tests/services/ads/AdsFixture.h"

using Taloro::StateManagement::GameState;

namespace {

// A controller with its hole, the revive panel, the gameplay-finished panel, the boost
// popup, two forced popups and a promoter, next to an ads manager on a recording SDK.
class GameControllerTimeoutTest : public testing_support::AdsFixture {
 protected:
  // The time limit given here is what remains once the upgrade is applied: with the default 0.5 f,
  // _timeLeft starts at -4.5 and the 5 s of the upgrade bring it to 0.5 s. withAds = false leaves
  // the world without an ads manager, and lostGames is the number of failures the promoter already
  // holds.
  void Build(float baseTime = 0.5f, bool withAds = true, int lostGames = 0) {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    world.Install(std::make_unique<engine::Tweens>(world));
    if (withAds) StartManager();
    world.Build([&] {
      auto& ui = world.CreateObject("UI");
      progress = &world.CreateObject("Progress", &ui.GetTransform()).AddComponent<engine::Slider>();
      revivePanel = &world.CreateObject("RevivePanel", &ui.GetTransform());
      secondsText = &world.CreateObject("Seconds", &revivePanel->GetTransform()).AddComponent<engine::Label>();
      skipText = &world.CreateObject("Skip", &revivePanel->GetTransform()).AddComponent<engine::Label>();
      revivePanel->SetActive(false);
      timerObj = &world.CreateObject("Timer", &ui.GetTransform());
      finishedPanel = &world.CreateObject("Finished", &ui.GetTransform());
      finishedPanel->SetActive(false);
      boostPopup = &world.CreateObject("Boost", &ui.GetTransform());
      boostPopup->SetActive(false);
      for (int i = 0; i < 2; ++i) {
        auto& button =
            world.CreateObject("Forced" + std::to_string(i), &ui.GetTransform()).AddComponent<engine::Button>();
        button.OnClick.Add([this, i] { ++forcedOpened[i]; });
        forced.push_back(engine::RefOf(&button.GetObject()));
      }
      promoter = &world.CreateObject("Promoter").AddComponent<PopupsPromoter>();
      promoter->LostGamesCount = lostGames;

      // The hole is a child of the controller's object, so destroying that object takes the player
      // with it as well.
      auto& root = world.CreateObject("GameController");
      auto& hole = world.CreateObject("Hole", &root.GetTransform());
      hole.AddComponent<ProgressionSystem>()._data =
          Taloro::Components::Progression::GameData("Level", "G", "", "", 2, 5);
      player = &hole.AddComponent<Player>();
      player->_speed = 4.0f;
      controller = &root.AddComponent<GameController>();
      controller->_gameData = Taloro::Components::Progression::GameData("Level", "G", "", "", 2, 5);
      controller->_timeLeft = baseTime - 5.0f;  // the time-limit upgrade level 1 adds 5 s
      controller->_additionalTimePerLevel = 5.0f;
      controller->_progressSlider = engine::RefOf(progress);
      controller->_revivePanel = engine::RefOf(revivePanel);
      controller->_secondsToAddText = engine::RefOf(secondsText);
      controller->_skipText = engine::RefOf(skipText);
      controller->_timerObj = engine::RefOf(timerObj);
      controller->_gameplayFinishedPanel = engine::RefOf(finishedPanel);
      controller->_boostPopup = engine::RefOf(boostPopup);
      controller->_forcedPopups = forced;
      // Each state is listed with two empty object lists, so the panels the tests look at are not
      // switched through this table.
      for (GameState s :
           {GameState::Warmup, GameState::Gameplay, GameState::Finishing, GameState::Fail, GameState::Win})
        controller->_stateConfigurablesList.emplace_back(s, std::vector<engine::Ref<engine::Object>>{},
                                                         std::vector<engine::Ref<engine::Object>>{});
    });
  }

  // Acts on the last ad the SDK handed out, so Build must have started the ads manager first.
  void RewardedReady() { sdk->LastRewarded()->SimulateLoaded(); }
  void InterstitialReady() { sdk->LastInterstitial()->SimulateLoaded(); }

  /// Gameplay with the bar at the given value, run until the countdown has just hit zero.
  void RunOut(float bar) {
    controller->OnStartGameplayClicked();
    progress->SetValue(bar);
    // The wait ends on the first frame at or below zero, so the remaining time is usually a little
    // negative rather than exactly 0. The 600.0 bounds the wait if the countdown never gets there.
    ASSERT_TRUE(RunUntil([&] { return controller->TimeLeft() <= 0.0f; }, 600.0, "the countdown to reach zero"));
  }
  // Build gives the skip text just a Label and adds no FadeGroup itself. The pointer is not
  // checked, so the tests read the alpha only after the panel is up.
  float SkipAlpha() { return skipText->GetObject().GetComponent<engine::FadeGroup>()->alpha; }

  // The world owns everything these pointers refer to. After a test destroys the controller's
  // object, controller and player must not be used again.
  engine::Slider* progress = nullptr;
  engine::Object* revivePanel = nullptr;
  engine::Label* secondsText = nullptr;
  engine::Label* skipText = nullptr;
  engine::Object* timerObj = nullptr;
  engine::Object* finishedPanel = nullptr;
  engine::Object* boostPopup = nullptr;
  std::vector<engine::Ref<engine::Object>> forced;
  // Clicks per forced popup, indexed like the buttons. The tests add the two counts, so it does
  // not matter which popup was picked.
  int forcedOpened[2] = {0, 0};
  PopupsPromoter* promoter = nullptr;
  Player* player = nullptr;
  GameController* controller = nullptr;
};

// A progress bar value from 0 to 1 and the exact text the panel must then show.
struct OfferCase {
  float bar;
  const char* text;
};

class GameControllerTimeoutOfferTest : public GameControllerTimeoutTest,
                                       public testing::WithParamInterface<OfferCase> {};

// Bars of 0 and 0.3 both bring the full 20 s, while 0.75 brings 17 s and 0.95 brings 15 s: a
// player closer to the goal is offered less time.
TEST_P(GameControllerTimeoutOfferTest, ReviveOfferSecondsFollowTheProgressBar) {
  Build();
  RewardedReady();
  RunOut(GetParam().bar);
  // Long enough to get past the 1.1 s the panel waits after the countdown ends.
  Simulate(1.2);
  EXPECT_TRUE(revivePanel->ActiveSelf());
  EXPECT_EQ(secondsText->Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bars, GameControllerTimeoutOfferTest,
                         testing::Values(OfferCase{0.0f, "+ 20s"}, OfferCase{0.3f, "+ 20s"}, OfferCase{0.75f, "+ 17s"},
                                         OfferCase{0.95f, "+ 15s"}));

TEST_F(GameControllerTimeoutTest, ReviveOfferStopsTheHoleThenShowsThePanelWithTheSkipFadingIn) {
  Build();
  RewardedReady();
  RunOut(0.3f);
  // The offer counts as seen from the moment it is decided, while the panel is still hidden. The
  // analytics event follows only when the panel opens.
  EXPECT_TRUE(controller->HasSeenRevivePanel());
  EXPECT_EQ(Analytics().CountDesign("Revive_Shown"), 0);
  Simulate(1.05);
  EXPECT_FALSE(revivePanel->ActiveSelf()) << "the panel waits 1.1 s";
  Simulate(0.1);
  EXPECT_TRUE(revivePanel->ActiveSelf());
  EXPECT_EQ(Analytics().CountDesign("Revive_Shown"), 1);
  EXPECT_FLOAT_EQ(controller->RewardedSeconds(), 20.0f);
  EXPECT_EQ(SkipAlpha(), 0.0f);
  Simulate(2.9);
  EXPECT_EQ(SkipAlpha(), 0.0f) << "invisible for 3 s";
  // The steps add up to about 6.05 s after the panel opened. The fade runs from 3 s to 9 s, so the
  // alpha is near (6.05 - 3) / 6 = 0.51, inside the bounds below.
  Simulate(3.1);
  EXPECT_GT(SkipAlpha(), 0.4f);
  EXPECT_LT(SkipAlpha(), 0.6f);
  Simulate(3.1);
  EXPECT_EQ(SkipAlpha(), 1.0f) << "fully visible 9 s after the panel";
  // About 9.15 s have gone by since the panel opened, just short of the 10 s limit, so the phase
  // is still waiting for a choice.
  EXPECT_EQ(controller->CurrentState(), GameState::Gameplay);
}

// The ads manager is there but has nothing loaded, so the offer is passed over and the phase ends
// directly.
TEST_F(GameControllerTimeoutTest, NoReviveWithoutAReadyAd) {
  Build();
  RunOut(0.3f);  // no rewarded ad loaded
  EXPECT_FALSE(controller->HasSeenRevivePanel());
  Simulate(0.65);
  EXPECT_TRUE(finishedPanel->ActiveSelf());
  EXPECT_FALSE(timerObj->ActiveSelf());
  EXPECT_FALSE(revivePanel->ActiveSelf());
  EXPECT_EQ(Analytics().CountDesign("Revive_Shown"), 0);
}

// The ad is ready here, so the full bar alone is what rules the revive out.
TEST_F(GameControllerTimeoutTest, NoReviveWithAFullBar) {
  Build();
  RewardedReady();
  RunOut(1.0f);
  EXPECT_FALSE(controller->HasSeenRevivePanel());
  Simulate(0.65);
  EXPECT_TRUE(finishedPanel->ActiveSelf());
}

TEST_F(GameControllerTimeoutTest, DoingNothingEndsThePhaseTenSecondsAfterThePanelInGameplay) {
  Build();
  RewardedReady();
  InterstitialReady();
  RunOut(0.3f);
  Simulate(1.15);  // the panel is up
  // The panel opened at 1.1 s, so its limit falls at 11.1 s. This step stops at 11.05 s, just
  // before it, and the next one at 11.25 s, just after.
  Simulate(9.9);
  EXPECT_EQ(queue->PendingCount(), 0u);
  EXPECT_FALSE(finishedPanel->ActiveSelf());
  Simulate(0.2);
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 1) << "the interstitial was queued and shown";
  // The finished panel has a delay of its own: it is still closed about 0.15 s after the limit and
  // open about 0.75 s after it.
  EXPECT_FALSE(finishedPanel->ActiveSelf());
  Simulate(0.6);
  EXPECT_TRUE(finishedPanel->ActiveSelf());
  EXPECT_FALSE(revivePanel->ActiveSelf());
  // Running into the limit opens the finished panel but leaves the state alone, whereas a click on
  // skip moves to Finishing at once.
  EXPECT_EQ(controller->CurrentState(), GameState::Gameplay);
}

TEST_F(GameControllerTimeoutTest, SkippingFinishesAtOnceAndTheTimeLimitLaterDoesNothing) {
  Build();
  RewardedReady();
  RunOut(0.3f);
  Simulate(1.2);
  controller->OnReviveSkipClicked();
  EXPECT_EQ(controller->CurrentState(), GameState::Finishing);
  EXPECT_FALSE(revivePanel->ActiveSelf());
  EXPECT_EQ(Analytics().CountDesign("Revive_Skipped"), 1);
  Simulate(0.65);
  EXPECT_TRUE(finishedPanel->ActiveSelf());
  // Loaded only after the skip, so a show counted below could come from nothing but the old time
  // limit.
  InterstitialReady();
  // Together with the 0.65 s above, this carries the clock well past 10 s from the opening of the
  // panel, the moment the limit would have struck.
  Simulate(10.0);
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 0) << "the time limit found Finishing";
  EXPECT_EQ(controller->CurrentState(), GameState::Finishing);
}

TEST_F(GameControllerTimeoutTest, TheReviveRewardContinuesFromTheNegativeRemainderAndOffersNoSecondRevive) {
  Build();
  RewardedReady();
  InterstitialReady();
  RunOut(0.3f);
  // Kept to show that the reward is added to the overrun instead of replacing it: a remainder of
  // -0.01 s becomes 19.99 s, not 20 s.
  const float remainder = controller->TimeLeft();
  ASSERT_LT(remainder, 0.0f);
  Simulate(1.2);
  controller->OnReviveShowAddClick();
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Revive"), 1);
  EXPECT_FALSE(revivePanel->ActiveSelf());
  sdk->LastRewarded()->SimulateReward();
  EXPECT_EQ(controller->TimeLeft(), remainder) << "nothing changes before the queue drains";
  // A frame of zero length drains the queue without moving the countdown, so the sum can be
  // compared without allowing for elapsed time.
  world.RunFrames(1, 0.0f);
  EXPECT_FLOAT_EQ(controller->TimeLeft(), remainder + 20.0f);
  // 12 s is more than the 10 s limit but less than the 20 s just won, so neither a stopped limit
  // nor a new time-out may end the phase here.
  Simulate(12.0);
  EXPECT_EQ(sdk->LastInterstitial()->ShowCount(), 0) << "the time limit was stopped";
  EXPECT_FALSE(finishedPanel->ActiveSelf());
  EXPECT_EQ(controller->CurrentState(), GameState::Gameplay);
  // With another ad ready and the bar still at 0.3, the conditions of the first offer are met
  // again. Only the offer already seen can hold the second one back.
  RewardedReady();
  ASSERT_TRUE(RunUntil([&] { return controller->TimeLeft() <= 0.0f; }, 600.0, "the countdown to reach zero"));
  EXPECT_TRUE(controller->HasSeenRevivePanel());
  Simulate(1.2);
  EXPECT_FALSE(revivePanel->ActiveSelf()) << "the revive is offered once per level";
  EXPECT_TRUE(finishedPanel->ActiveSelf());
  EXPECT_EQ(Analytics().CountDesign("Revive_Shown"), 1);
}

// Four lost games and a ready rewarded ad are both needed. The count drops to 0 as soon as the
// popup opens, before the player decides about the ad.
TEST_F(GameControllerTimeoutTest, BoostOpensAfterFourFailuresWithARewardedAdAndResetsTheCount) {
  Build(0.5f, true, 4);
  RewardedReady();
  controller->OnLevelSceneStart();
  EXPECT_TRUE(boostPopup->ActiveSelf());
  EXPECT_EQ(promoter->LostGamesCount, 0);
  const float before = controller->TimeLeft();
  controller->OnShowBoostRewarded();
  sdk->LastRewarded()->SimulateReward();
  // Zero frame time again: the queued reward is applied and the clock does not run.
  world.RunFrames(1, 0.0f);
  EXPECT_FLOAT_EQ(controller->TimeLeft(), before + 25.0f);
  EXPECT_FALSE(boostPopup->ActiveSelf());
}

// The ads manager exists but has no rewarded ad loaded. The four failures are kept, so they still
// count when an ad is ready, and the map count of 8, a multiple of 4, opens one forced popup
// instead.
TEST_F(GameControllerTimeoutTest, WithoutARewardedAdTheCountStaysAndTheForcedPopupRuleApplies) {
  Build(0.5f, true, 4);
  Prefs().SetInt("GALFM", 8);
  controller->OnLevelSceneStart();
  EXPECT_FALSE(boostPopup->ActiveSelf());
  EXPECT_EQ(promoter->LostGamesCount, 4);
  EXPECT_EQ(forcedOpened[0] + forcedOpened[1], 1);
}

// One failure below the threshold: the ad is ready, yet the popup stays closed and the count is
// not reset.
TEST_F(GameControllerTimeoutTest, ThreeFailuresAreNotEnoughForTheBoost) {
  Build(0.5f, true, 3);
  RewardedReady();
  controller->OnLevelSceneStart();
  EXPECT_FALSE(boostPopup->ActiveSelf());
  EXPECT_EQ(promoter->LostGamesCount, 3);
}

// One controller goes through twelve scene starts, so the clicks add up: 1 after count 4, 2 after
// 8 and 3 after 12. With no lost games the boost does not get in the way.
TEST_F(GameControllerTimeoutTest, ForcedPopupsOpenAtMapCountsFourEightAndTwelveOnly) {
  Build();
  int expected = 0;
  for (int count = 1; count <= 12; ++count) {
    Prefs().SetInt("GALFM", count);
    controller->OnLevelSceneStart();
    if (count % 4 == 0) ++expected;
    EXPECT_EQ(forcedOpened[0] + forcedOpened[1], expected) << "ALFM " << count;
  }
}

// An absent key has to be told apart from a real count: read as 0, it would pass a bare test for
// multiples of 4.
TEST_F(GameControllerTimeoutTest, AMissingMapCountOpensNoForcedPopup) {
  Build();
  controller->OnLevelSceneStart();
  EXPECT_EQ(forcedOpened[0] + forcedOpened[1], 0);
}

// Five failures and a map count of 4 would each qualify for a popup, so the absent manager is the
// only thing that keeps both closed.
TEST_F(GameControllerTimeoutTest, WithoutAnAdsManagerNeitherBoostNorForcedPopup) {
  Build(0.5f, false, 5);
  Prefs().SetInt("GALFM", 4);
  controller->OnLevelSceneStart();
  EXPECT_FALSE(boostPopup->ActiveSelf());
  EXPECT_EQ(forcedOpened[0] + forcedOpened[1], 0);
  EXPECT_EQ(promoter->LostGamesCount, 5);
}

TEST_F(GameControllerTimeoutTest, HoldingLOpensTheBoostPopupInDevModeAndItsCloseButtonShutsIt) {
  Build();
  Frames(2);
  EXPECT_FALSE(boostPopup->ActiveSelf());
  world.GetInput().SetKey(engine::Key::L, true);
  Frames(2);
  EXPECT_FALSE(boostPopup->ActiveSelf()) << "not a player's key";
  // The key has been down for some frames by now and the popup still opens, so the shortcut reads
  // a held key and needs no fresh press.
  world.SetDevMode(true);
  Frames(2);
  EXPECT_TRUE(boostPopup->ActiveSelf());
  // The key is released before closing, since a held L would open the popup again.
  world.GetInput().SetKey(engine::Key::L, false);
  Frames(1);
  controller->OnCloseBoostPopup();
  Frames(2);
  EXPECT_FALSE(boostPopup->ActiveSelf());
}

TEST_F(GameControllerTimeoutTest, TheBoostRewardShowsItsSecondsAsFloatingTextWithoutADesignEvent) {
  Build(0.5f, true, 4);
  engine::Object* anchor = nullptr;
  world.Build([&] {
    anchor = &world.CreateObject("TimeAnchor");
    controller->_additionalTimeTransform = engine::RefOf(anchor);
    // A factory for the floating text. The object it makes needs a Label and must end up below the
    // anchor, where the test looks for it.
    controller->_timeTextTemplate = [](engine::World& w) -> engine::Object& {
      auto& o = w.CreateObject("FloatingTime");
      o.AddComponent<engine::Label>();
      return o;
    };
  });
  RewardedReady();
  controller->OnLevelSceneStart();
  // Taken after the scene start, so events sent while the popup opens are left out and only the
  // click on the ad button is measured. The revive's button, by contrast, records
  // "Rewarded_Revive".
  const auto designsBefore = Analytics().DesignNames().size();
  controller->OnShowBoostRewarded();
  EXPECT_EQ(Analytics().DesignNames().size(), designsBefore);
  sdk->LastRewarded()->SimulateReward();
  world.RunFrames(1, 0.0f);
  auto* label = anchor->GetComponentInChildren<engine::Label>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "+ 25");
  // The boost is granted before play begins, and taking it does not start the gameplay phase.
  EXPECT_EQ(controller->CurrentState(), GameState::Warmup);
}

// The SDK keeps the ad, so its reward can arrive after the controller has been destroyed. The
// queued work must then be taken off the queue without touching the controller.
TEST_F(GameControllerTimeoutTest, AReviveRewardAfterTheLevelIsGoneDoesNothing) {
  Build();
  RewardedReady();
  RunOut(0.3f);
  Simulate(1.2);
  controller->OnReviveShowAddClick();
  world.Destroy(controller->GetObject());
  Frames(1);
  sdk->LastRewarded()->SimulateReward();
  Frames(1);
  EXPECT_EQ(queue->PendingCount(), 0u);
}

// Pressed after 5 s of the 10-second limit, the ad plays longer than the rest of the limit:
// its end decides, and without a reward the phase ends as if the limit had run out.
struct ReviveAdCase {
  // Becomes the suffix of the test's name, so it must be unique in the list and hold only
  // characters GoogleTest accepts in names.
  const char* name;
  // Plays the SDK events that end the ad, in the order they arrive.
  std::function<void(engine::RecordingRewardedAd&)> end;
  bool revived;
};

class GameControllerReviveAdTest : public GameControllerTimeoutTest,
                                   public testing::WithParamInterface<ReviveAdCase> {};

TEST_P(GameControllerReviveAdTest, TheLimitWaitsForTheShowingAdAndItsEndDecides) {
  Build();
  RewardedReady();
  RunOut(0.3f);
  // The panel has been up for about 5.1 s, which leaves some 4.9 s of the limit. The 15 s of the
  // ad run far beyond that.
  Simulate(1.2 + 5.0);
  ASSERT_TRUE(revivePanel->ActiveSelf());
  const float left = controller->TimeLeft();
  controller->OnReviveShowAddClick();
  Simulate(15.0);  // the ad plays on past the end of the limit
  EXPECT_FALSE(finishedPanel->ActiveSelf()) << "the limit waits while the ad shows";
  EXPECT_EQ(controller->CurrentState(), GameState::Gameplay);
  GetParam().end(*sdk->LastRewarded());
  Frames(1);
  // Serves both outcomes: a revived countdown loses 1 s of its 20, and without a reward the delay
  // before the finished panel is over.
  Simulate(1.0);
  if (GetParam().revived) {
    // The tolerance covers the extra frame run before the second was simulated.
    EXPECT_NEAR(controller->TimeLeft(), left + 20.0f - 1.0f, 0.05f);
    EXPECT_FALSE(finishedPanel->ActiveSelf());
  } else {
    // The comparison is exact because the countdown must stand still when no time was won.
    EXPECT_EQ(controller->TimeLeft(), left);
    EXPECT_TRUE(finishedPanel->ActiveSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, GameControllerReviveAdTest,
    testing::Values(ReviveAdCase{"Rewarded",
                                 [](engine::RecordingRewardedAd& ad) {
                                   // The reward comes before the close, so the close that follows
                                   // must not end a phase that has just been revived.
                                   ad.SimulateReward();
                                   ad.SimulateClosed();
                                 },
                                 true},
                    ReviveAdCase{"ClosedEarly", [](engine::RecordingRewardedAd& ad) { ad.SimulateClosed(); }, false},
                    ReviveAdCase{"FailedToShow", [](engine::RecordingRewardedAd& ad) { ad.SimulateFailedToShow(); },
                                 false}),
    [](const testing::TestParamInfo<ReviveAdCase>& info) { return std::string(info.param.name); });

// The stored progression level and how many review requests the end of the phase must make.
struct ReviewCase {
  int progressionLevel;
  int requests;
};

class GameControllerTimeoutReviewTest : public GameControllerTimeoutTest,
                                        public testing::WithParamInterface<ReviewCase> {};

TEST_P(GameControllerTimeoutReviewTest, TheEndOfTheGameplayPhaseAsksForAReviewEveryFourthLevel) {
  auto owned = std::make_unique<engine::RecordingStoreReview>();
  // The world takes ownership in the next line. This raw pointer is kept to read the count and is
  // valid as long as the world holds the service.
  auto* store = owned.get();
  // The interface is named explicitly: left to deduction, the service would be installed as a
  // RecordingStoreReview instead of a StoreReview.
  world.Install<engine::StoreReview>(std::move(owned));
  Prefs().SetInt("GTAL", GetParam().progressionLevel);
  Build();
  world.Build([&] {
    auto& lp = world.CreateObject("LevelProgression").AddComponent<Taloro::Components::Progression::LevelProgression>();
    lp._currentData = Taloro::Components::Progression::GameData("Level", "G", "", "", 2, 5);
    controller->_appReview = engine::RefOf(&world.CreateObject("Review").AddComponent<AppReview>());
  });
  RunOut(0.3f);  // no rewarded ad: the phase ends
  Simulate(2.0);
  EXPECT_TRUE(finishedPanel->ActiveSelf());
  EXPECT_EQ(store->RequestCount(), GetParam().requests);
}

// Level 3 asks for nothing, while 4 and 8, both multiples of 4, ask exactly once.
INSTANTIATE_TEST_SUITE_P(Levels, GameControllerTimeoutReviewTest,
                         testing::Values(ReviewCase{3, 0}, ReviewCase{4, 1}, ReviewCase{8, 1}));

}  // namespace

namespace {

// The controller listens to the reward gauge only while it exists: a gauge that outlives it
// (another scene part) must not call into a destroyed controller.
TEST_F(GameControllerTimeoutTest, TheRewardGaugeNoLongerReachesTheControllerOnceItIsGone) {
  Build();
  RewardedReady();
  // The gauge gets an object of its own outside the controller's tree, so it is still alive for
  // the last two checks.
  auto& gauge = world.CreateObject("Gauge").AddComponent<CircularGaugeController>();
  controller->OnStartGameplayClicked();
  controller->SetState(GameState::Finishing, "");
  controller->OnCollectionFinished();
  Simulate(2.1);  // the multiplier panel opens after 2 s
  // Proves that the controller did subscribe. Without this, the zero counts at the end would also
  // hold for a controller that had never listened.
  ASSERT_EQ(gauge.OnCoinRewardWatch.ListenerCount(), 1u);
  ASSERT_EQ(gauge.OnRewardSkipped.ListenerCount(), 1u);
  world.Destroy(controller->GetObject());
  Frames(1);
  EXPECT_EQ(gauge.OnCoinRewardWatch.ListenerCount(), 0u);
  EXPECT_EQ(gauge.OnRewardSkipped.ListenerCount(), 0u);
}

}  // namespace
