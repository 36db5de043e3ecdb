// What a row of the upgrade panel shows, and what its click does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/meta/upgrades/UpgradeFixture.h"

namespace {

// The expected prices come from the fixture's small upgrades, not from the shipped files. A step
// costs DefaultPrice plus the current level times PriceIncrement, so changing the fixture's
// numbers changes what these tests expect.
class UpgradeButtonTest : public testing_support::UpgradeFixture {};

TEST_F(UpgradeButtonTest, AFreshInstallShowsLevelOneAndThePriceOfTheFirstStepOnEveryRow) {
  BuildPanel();
  struct Expected {
    const char* name;
    const char* price;
  };
  // At level 1: 80 + 20 = 100, 100 + 50 = 150 and 60 + 40 = 100. The time limit has a MinLevel of
  // 0 but still starts at level 1; at level 0 its price would be 60.
  const Expected expected[] = {{"Size", "100"}, {"Speed", "150"}, {"Time", "100"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].level->Text(), "1") << i;
    EXPECT_EQ(rows[i].name->Text(), expected[i].name);
    EXPECT_EQ(rows[i].price->Text(), expected[i].price);
    EXPECT_EQ(rows[i].row->CurrentUpgradeData(), upgrades->_availableUpgrades[i]);
  }
}

TEST_F(UpgradeButtonTest, TooFewCoinsAndNoAdLeaveTheRowNotInteractableWithItsPriceVisible) {
  // One coin short of the speed row's 150. It is stored before BuildPanel, which initialises the
  // currency from the preferences.
  Prefs().SetFloat(kCoinsKey, 149.0f);
  BuildPanel();
  const Row& r = rows[1];
  EXPECT_FALSE(r.button->interactable) << "the row took the button of its own object";
  EXPECT_TRUE(r.price->GetObject().ActiveSelf());
  EXPECT_FALSE(r.adView->ActiveSelf());
  EXPECT_FALSE(r.button->Click());
  EXPECT_EQ(Level("Upgrade_speed"), 1);
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Upgrades_Upgrade_speed"), 0);
}

TEST_F(UpgradeButtonTest, EnoughCoinsMakeTheRowInteractableEvenWithAnAdReady) {
  // With both ways to pay open, coins win: the price stays visible and no ad offer is reported.
  ReadyRewardedAd();
  Prefs().SetFloat(kCoinsKey, 150.0f);
  BuildPanel();
  const Row& r = rows[1];
  EXPECT_TRUE(r.button->interactable);
  EXPECT_TRUE(r.price->GetObject().ActiveSelf());
  EXPECT_FALSE(r.adView->ActiveSelf());
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Upgrades_Upgrade_speed"), 0);
}

TEST_F(UpgradeButtonTest, TooFewCoinsAndAnAdReadyOfferTheAdOnEveryRefresh) {
  ReadyRewardedAd();
  BuildPanel();
  const Row& r = rows[1];
  EXPECT_TRUE(r.button->interactable);
  EXPECT_FALSE(r.price->GetObject().ActiveSelf());
  EXPECT_TRUE(r.adView->ActiveSelf());
  // Building the panel may already have refreshed the rows more than once, so the count so far is
  // taken as a baseline and only the increase is checked exactly.
  const int speedBefore = Analytics().CountDesign("Rewarded_Upgrades_Upgrade_speed");
  const int sizeBefore = Analytics().CountDesign("Rewarded_Upgrades_Upgrade_size");
  EXPECT_GE(speedBefore, 1);
  upgrades->RefreshButtons();
  upgrades->RefreshButtons();
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Upgrades_Upgrade_speed"), speedBefore + 2) << "once per row per refresh";
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Upgrades_Upgrade_size"), sizeBefore + 2);

  // Coins arrive: the rows follow the funds event back to the price look.
  currency->AddAmount(1000.0f);
  EXPECT_TRUE(r.price->GetObject().ActiveSelf());
  EXPECT_FALSE(r.adView->ActiveSelf());
}

TEST_F(UpgradeButtonTest, ThePriceIsShownRoundedUpToWholeCoins) {
  struct Case {
    float defaultPrice;
    float increment;
    const char* shown;  // at level 1
  };
  BuildPanel();
  // The sums at level 1 are 149.2, 150, 150.01, 0 and 0.2. Fractions go up to the next whole coin,
  // while whole sums, zero included, stay as they are.
  for (const Case& c :
       {Case{100, 49.2f, "150"}, Case{100, 50, "150"}, Case{100, 50.01f, "151"}, Case{0, 0, "0"}, Case{0.2f, 0, "1"}}) {
    auto upgrade = MakeUpgrade("Upgrade_speed", "Speed", 1, 4, c.defaultPrice, c.increment);
    rows[1].row->SetData(upgrade);
    EXPECT_EQ(rows[1].price->Text(), c.shown) << c.defaultPrice << " + " << c.increment;
  }
}

TEST_F(UpgradeButtonTest, AtMaxTheRowShowsMaxWithItsPriceAndStillOffersTheAdButItsClickDoesNothing) {
  ReadyRewardedAd();
  // 4 is the speed upgrade's MaxLevel. The price shown is still worked out from the current level:
  // 100 + 4 * 50 = 300.
  Prefs().SetInt(LevelKey("Upgrade_speed"), 4);
  BuildPanel();
  const Row& r = rows[1];
  EXPECT_EQ(r.level->Text(), "MAX");
  EXPECT_EQ(r.price->Text(), "300");
  EXPECT_TRUE(r.adView->ActiveSelf());
  // Click returns true because the ad offer keeps the button interactable. The limit is therefore
  // enforced when the click is handled: no ad is shown and the level stays at 4.
  EXPECT_TRUE(r.button->Click());
  EXPECT_EQ(sdk->LastRewarded()->ShowCount(), 0);
  EXPECT_EQ(Level("Upgrade_speed"), 4);
}

TEST_F(UpgradeButtonTest, EveryClickRaisesTheRowsEvent) {
  Prefs().SetFloat(kCoinsKey, 1000.0f);
  BuildPanel();
  int raised = 0;
  rows[0].row->OnUpgradeEvent.Add([&] { ++raised; });
  // Size goes from level 1 to its maximum of 3 in two purchases, costing 100 and 120. The other
  // two clicks find it at MAX and buy nothing, yet still raise the event.
  for (int i = 0; i < 4; ++i) rows[0].button->Click();
  EXPECT_EQ(raised, 4) << "raised after purchases and after clicks at MAX alike";
  EXPECT_EQ(Level("Upgrade_size"), 3);
}

}  // namespace
