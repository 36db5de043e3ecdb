// The level's and the finishing scene's interface as the player meets it, at every stop of
// the road, laid out in a landscape and a portrait window: nothing cut off by the screen's
// edge, nothing overlapping what is not its parent or child; and what the panels report.
#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "app/session/ServiceSetup.h"
#include "engine/input/Input.h"
#include "engine/services/ratepopup/RatePopup.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"
#include "finishing/coins/CoinAnimationController.h"
#include "flow/level/GameController.h"
#include "hole/food/Collectable.h"
#include "meta/currency/CurrencySystem.h"
#include "scenes/GameScenes.h"
#include "services/ads/AdsManager.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/WorldFixture.h"

namespace {

using Taloro::StateManagement::GameState;

class LevelLayoutTest : public testing_support::WorldFixture {
 protected:
  void Load(const std::string& ads, const std::string& scene = "Level1", float coins = 0.0f) {
    app::Options options;
    options.headless = true;
    options.ads = ads;
    const std::string dataDir =
        ::testing::TempDir() + "vimmo-level-layout-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    Prefs().SetFloat("VimmoHole-crncy", coins);
    ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
    ASSERT_TRUE(world.LoadSceneNow(scene).ok());
    Simulate(1.0);
    controller = world.FindFirst<GameController>();
    ASSERT_NE(controller, nullptr);
  }
  ::testing::AssertionResult TapAt(const std::string& name) {
    if (auto st = pointer.PressDrawn(world, name); !st) return ::testing::AssertionFailure() << st.error();
    Simulate(1.0 / 60.0);
    pointer.Up(world, pointer.Position());
    return ::testing::AssertionSuccess();
  }
  bool RunUntilActive(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (const engine::Object* o = world.FindObject(name); o && o->ActiveInHierarchy()) return true;
      Simulate(1.0 / 60.0);
    }
    return false;
  }
  /// The layout in both orientations at this stop of the road.
  void ExpectClean(const std::string& stop) {
    testing_support::LayoutCheckOptions check;
    check.wholes = {"RewardGaugeDial"};
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280)}) {
      engine::UiLayout layout;
      engine::BuildUiLayout(world, screen, layout);
      EXPECT_TRUE(testing_support::LayoutIsClean(layout, check)) << "at " << stop;
    }
  }
  std::string Text(const std::string& name) {
    const engine::Object* o = world.FindObject(name);
    const auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "(no label " + name + ")";
  }
  void Steer(const std::vector<std::pair<glm::vec2, double>>& legs) {
    for (const auto& [direction, seconds] : legs) {
      world.GetInput().SetJoystick(direction);
      Simulate(seconds);
    }
    world.GetInput().SetJoystick(glm::vec2(0.0f));
  }

  GameController* controller = nullptr;
  engine::PointerDriver pointer;
};

TEST_F(LevelLayoutTest, AFailedLevelFromWarmupToItsEndPanel) {
  Load("fill=1,latency=0.1");
  const float balanceAtStart = Taloro::CurrencySystem::CurrencySystem::Current->GetCurrentAmount();
  ExpectClean("the warmup");
  ASSERT_TRUE(TapAt("StartButton"));
  Steer({{{0, 1}, 3}, {{1, 0}, 3}, {{0, -1}, 6}, {{-1, 0}, 6}, {{0, 1}, 9}});
  ExpectClean("the play");
  ASSERT_TRUE(RunUntilActive("RevivePanel", 90.0));
  Simulate(9.5);  // the decline has faded in
  ExpectClean("the revive offer");
  ASSERT_TRUE(TapAt("ReviveSkipButton"));
  ASSERT_TRUE(RunUntilActive("FinishButton", 10.0));
  ExpectClean("the gameplay-finished panel");
  ASSERT_TRUE(TapAt("FinishButton"));
  Simulate(1.0);
  ExpectClean("the finishing scene");
  ASSERT_TRUE(RunUntilActive("NoThanksButton", 60.0));
  Simulate(9.5);
  ExpectClean("the reward gauge");
  ASSERT_TRUE(TapAt("NoThanksButton"));
  // The needle stops where the player declined.
  const engine::Object* needle = world.FindObject("Needle");
  ASSERT_NE(needle, nullptr);
  const glm::quat declinedAt = needle->GetTransform().Rotation();
  Simulate(0.5);
  EXPECT_NEAR(glm::dot(needle->GetTransform().Rotation(), declinedAt), 1.0f, 1e-5f) << "the needle moved on";
  ASSERT_TRUE(RunUntilActive("EndFailPanel", 10.0));
  Simulate(2.0);
  EXPECT_EQ(controller->CurrentState(), GameState::Fail);
  ExpectClean("the fail panel");
  // The panel says how far the player got (as the progress bar and the rule count it) and
  // what the level paid.
  const int percent = static_cast<int>(std::floor(std::clamp(controller->ProgressRatio(), 0.0f, 1.0f) * 100.0f));
  ASSERT_LT(percent, 100);
  EXPECT_EQ(Text("EndFailShare"), "Goal reached: " + std::to_string(percent) + "%");
  const float paid = Taloro::CurrencySystem::CurrencySystem::Current->GetCurrentAmount() - balanceAtStart;
  EXPECT_GT(paid, 0.0f);
  EXPECT_EQ(Text("EndFailCoins"), "+ " + std::to_string(static_cast<int>(paid)));
}

TEST_F(LevelLayoutTest, AWonLevelsEndPanel) {
  Load("fill=0");
  ASSERT_TRUE(TapAt("StartButton"));
  // Everything on the ground counts as swallowed: the layout of the win is under test here.
  for (Collectable* item : world.FindAll<Collectable>()) controller->OnCollected(item);
  ASSERT_TRUE(RunUntilActive("FinishButton", 90.0));
  ASSERT_TRUE(TapAt("FinishButton"));
  ASSERT_TRUE(RunUntilActive("EndWinPanel", 60.0));
  Simulate(2.0);
  EXPECT_EQ(controller->CurrentState(), GameState::Win);
  ExpectClean("the win panel");
  EXPECT_EQ(Text("EndWinShare"), "Goal reached: 100%");
}

// The "+x" texts of a burst of swallows: each readable on its own (no pile of them), clear
// of the HUD, and gone quickly by fading out in their own colour.
TEST_F(LevelLayoutTest, FloatingTextsStayApartClearOfTheHudAndFadeInTheirColour) {
  Load("fill=0");
  ASSERT_TRUE(TapAt("StartButton"));
  const std::vector<std::string> hud = {"LevelPlate", "Timer",           "ProgressSlider", "ProgressTitle", "ExpBar",
                                        "ExpTitle",   "CoinsTextAmount", "GemsTextAmount", "SettingsButton"};
  int mostAtOnce = 0, piled = 0, overHud = 0;
  bool sawFading = false, colourKept = true;
  const std::pair<glm::vec2, double> legs[] = {{{0, 1}, 3}, {{1, 0}, 3}, {{0, -1}, 6}, {{-1, 0}, 6}, {{0, 1}, 6}};
  for (const auto& [direction, seconds] : legs) {
    world.GetInput().SetJoystick(direction);
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      Simulate(1.0 / 60.0);
      engine::UiLayout layout;
      engine::BuildUiLayout(world, {1280, 720}, layout);
      std::vector<engine::ScreenRect> texts;
      for (const engine::UiItem& item : layout.items) {
        if (item.kind != engine::UiItemKind::WorldLabel || item.object->Name() != "ExpText") continue;
        if (item.color.w < 0.95f) {
          sawFading = true;
          colourKept = colourKept && glm::vec3(item.color) == glm::vec3(1.0f);
        }
        if (item.color.w >= 0.5f) texts.push_back(testing_support::DrawnBox(item));
      }
      mostAtOnce = std::max(mostAtOnce, static_cast<int>(texts.size()));
      auto overlap = [](const engine::ScreenRect& a, const engine::ScreenRect& b) {
        const glm::vec2 d = glm::max(glm::min(a.max, b.max) - glm::max(a.min, b.min), glm::vec2(0.0f));
        return d.x * d.y;
      };
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const float area = texts[i].Size().x * texts[i].Size().y;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
          if (overlap(texts[i], texts[j]) > 0.35f * area) ++piled;
        for (const engine::UiItem& item : layout.items)
          if (item.object && item.kind != engine::UiItemKind::WorldLabel &&
              std::find(hud.begin(), hud.end(), item.object->Name()) != hud.end() &&
              overlap(texts[i], testing_support::DrawnBox(item)) > 0.0f)
            ++overHud;
      }
    }
  }
  world.GetInput().SetJoystick(glm::vec2(0.0f));
  ASSERT_GE(mostAtOnce, 4) << "the road gave no burst of swallows";
  EXPECT_EQ(piled, 0) << "texts of a burst drawn over one another";
  EXPECT_EQ(overHud, 0) << "texts over the HUD";
  EXPECT_TRUE(sawFading);
  EXPECT_TRUE(colourKept);
}

// Where a balance or a price shows, its currency's icon sits just left of the number.
::testing::AssertionResult IconBeside(const engine::UiLayout& layout, const engine::Object& number,
                                      const std::string& sprite) {
  const engine::UiItem* text = nullptr;
  for (const engine::UiItem& item : layout.items)
    if (item.object == &number && item.kind == engine::UiItemKind::Label) text = &item;
  if (!text || text->color.w < engine::kVisibleAlpha)
    return ::testing::AssertionFailure() << number.Name() << " is not shown";
  const engine::ScreenRect box = testing_support::DrawnBox(*text);
  for (const engine::UiItem& item : layout.items) {
    if (item.kind != engine::UiItemKind::Image || !item.image || item.image->sprite != sprite) continue;
    if (item.color.w < engine::kVisibleAlpha) continue;
    const float gap = box.min.x - item.bounds.max.x;
    const bool level = item.bounds.min.y < box.Center().y && item.bounds.max.y > box.Center().y;
    if (gap >= -2.0f && gap < 20.0f && level) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << sprite << " just left of " << number.Name() << " \""
                                       << text->label->text << "\"";
}

TEST_F(LevelLayoutTest, BalancesAndPricesShowTheirCurrencyAndACardReadsAsItsNextStep) {
  Load("fill=0", "Level1", 500.0f);
  engine::UiLayout layout;
  engine::BuildUiLayout(world, {1280, 720}, layout);
  EXPECT_TRUE(IconBeside(layout, *world.FindObject("CoinsText"), "coin"));
  EXPECT_TRUE(IconBeside(layout, *world.FindObject("GemsText"), "gem"));
  engine::Object* row = world.FindObject("UpgradeRow0");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(IconBeside(layout, *row->FindChild("PriceAmount")->FindChild("Price"), "coin"));
  // "Size · Lv 1 · [coin] 70", and what the step gives.
  const auto texts = [row](const char* child) {
    const engine::Object* o = row->FindChild(child);
    if (!o) o = row->FindChild("PriceAmount")->FindChild(child);
    return o ? o->GetComponent<engine::Label>()->text : std::string("(none)");
  };
  EXPECT_EQ(texts("Name"), "Size");
  EXPECT_EQ(texts("LevelCaption"), "Lv");
  EXPECT_EQ(texts("Level"), "1");
  EXPECT_EQ(texts("Price"), "70");
  EXPECT_EQ(texts("Gives"), "Start the level bigger");
  ASSERT_TRUE(TapAt("UpgradeRow0"));
  Simulate(0.1);
  EXPECT_EQ(texts("Level"), "2");
  EXPECT_EQ(texts("Price"), "100");
  EXPECT_EQ(Text("CoinsText"), "430");
}

// The decline of the revive asks for an interstitial, which covers the screen. The finish
// button comes when it has closed, never under it, and takes the first press at its place.
TEST_F(LevelLayoutTest, TheFinishButtonTakesTheFirstPressOnceTheDeclinesAdHasClosed) {
  Load("fill=1,latency=0.1");
  ASSERT_TRUE(TapAt("StartButton"));
  ASSERT_TRUE(RunUntilActive("ReviveSkipButton", 90.0));
  Simulate(9.5);  // the decline has faded in
  ASSERT_TRUE(TapAt("ReviveSkipButton"));
  int framesUnderTheAd = 0, shownUnderTheAd = 0;
  for (int i = 0;
       i < 12 * 60 && !(world.FindObject("FinishButton") && world.FindObject("FinishButton")->ActiveInHierarchy());
       ++i) {
    Simulate(1.0 / 60.0);
    if (!AdsManager::IsInterstitialOnScreen()) continue;
    ++framesUnderTheAd;
    if (const engine::Object* go = world.FindObject("FinishButton"); go && go->ActiveInHierarchy()) ++shownUnderTheAd;
  }
  EXPECT_GT(framesUnderTheAd, 0) << "the decline showed no interstitial";
  EXPECT_EQ(shownUnderTheAd, 0);
  ASSERT_TRUE(TapAt("FinishButton"));
  Simulate(0.1);
  EXPECT_FALSE(world.FindObject("GameplayFinishedPanel")->ActiveInHierarchy());
  EXPECT_TRUE(world.FindObject("TapTitle")->ActiveInHierarchy()) << "the finishing scene started";
}

// A won level whose gauge is declined shows an interstitial before the win panel: the panel
// comes when the ad has closed, and its button takes the first press.
TEST_F(LevelLayoutTest, TheWinPanelComesOnceTheInterstitialAfterTheGaugeHasClosed) {
  Load("fill=1,latency=0.1");
  ASSERT_TRUE(TapAt("StartButton"));
  for (Collectable* item : world.FindAll<Collectable>()) controller->OnCollected(item);
  ASSERT_TRUE(RunUntilActive("FinishButton", 90.0));
  ASSERT_TRUE(TapAt("FinishButton"));
  ASSERT_TRUE(RunUntilActive("NoThanksButton", 60.0));
  Simulate(9.5);
  ASSERT_TRUE(TapAt("NoThanksButton"));
  int framesUnderTheAd = 0, shownUnderTheAd = 0;
  for (int i = 0; i < 20 * 60 && !world.FindObject("EndWinPanel")->ActiveInHierarchy(); ++i) {
    Simulate(1.0 / 60.0);
    if (!AdsManager::IsInterstitialOnScreen()) continue;
    ++framesUnderTheAd;
    if (world.FindObject("EndWinPanel")->ActiveInHierarchy()) ++shownUnderTheAd;
  }
  EXPECT_GT(framesUnderTheAd, 0) << "no interstitial before the win panel";
  EXPECT_EQ(shownUnderTheAd, 0);
  ASSERT_TRUE(world.FindObject("EndWinPanel")->ActiveInHierarchy());
  EXPECT_TRUE(TapAt("NextLevelButton"));
}

// A level with a two-digit number and a different theme lays out as cleanly.
TEST_F(LevelLayoutTest, TheWarmupOfALaterLevel) {
  Load("fill=0", "Level30");
  ExpectClean("the warmup of level 30");
}

// The rate service's dialog, which the level presents as its own panel.
TEST_F(LevelLayoutTest, TheRateDialog) {
  Load("fill=0");
  auto* rate = world.Find<engine::RatePopup>();
  ASSERT_NE(rate, nullptr);
  engine::RatePopupResult answer = engine::RatePopupResult::Never;
  rate->Show([&answer](engine::RatePopupResult result) { answer = result; });
  ASSERT_TRUE(RunUntilActive("RatePopupPanel", 1.0));
  ExpectClean("the rate dialog");
  // Each answer's button carries its caption where the player reads it.
  engine::UiLayout layout;
  engine::BuildUiLayout(world, {1280, 720}, layout);
  const std::pair<const char*, const char*> captions[] = {{"RateNowButton", "Rate now"},
                                                          {"RateLaterButton", "Not now"},
                                                          {"RateNeverButton", "Never"}};
  for (const auto& [button, caption] : captions) {
    const std::string label = std::string(button) + "Label";
    EXPECT_EQ(Text(label), caption);
    const engine::Status seen = engine::CheckVisible(world, layout, label);
    EXPECT_TRUE(seen.ok()) << seen.error();
  }
  ASSERT_TRUE(TapAt("RateLaterButton"));
  EXPECT_EQ(answer, engine::RatePopupResult::NotNow);
}

// The level's payout flies each coin to where the coin balance is drawn, upright or not.
TEST_F(LevelLayoutTest, ThePayoutsCoinsLandOnTheBalance) {
  Load("fill=0");
  auto* coins = world.FindFirst<CoinAnimationController>();
  ASSERT_NE(coins, nullptr);
  coins->AddCoins(60.0f, true);
  const glm::vec2 screens[] = {{1280, 720}, {720, 1280}};
  std::map<const engine::Object*, glm::vec2> last[2];  // the last place each coin is seen
  engine::UiLayout layouts[2];
  for (int frame = 0; frame < 180; ++frame) {
    Simulate(1.0 / 60.0);
    for (int s = 0; s < 2; ++s) {
      engine::BuildUiLayout(world, screens[s], layouts[s]);
      for (const auto& item : layouts[s].items)
        if (item.object && item.object->Name() == "CoinSprite") last[s][item.object] = engine::ItemCenter(item);
    }
  }
  for (int s = 0; s < 2; ++s) {
    const engine::UiItem* balance = engine::FindLaidOut(layouts[s], "CoinsTextAmount");
    ASSERT_NE(balance, nullptr);
    ASSERT_FALSE(last[s].empty()) << "no coin flew";
    for (const auto& [coin, at] : last[s])
      EXPECT_TRUE(balance->bounds.Contains(at))
          << "at " << screens[s].x << "x" << screens[s].y << " a coin ended at " << at.x << ", " << at.y;
  }
}

TEST_F(LevelLayoutTest, TheBoostPopup) {
  Load("fill=1,latency=0.1");
  controller->OnShowBoostPopup();
  Simulate(1.0);
  ASSERT_TRUE(world.FindObject("BoostPopup")->ActiveInHierarchy());
  ExpectClean("the boost popup");
}

}  // namespace
