// Levels, prices, purchases with coins or a rewarded ad, and resets.
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "tests/meta/upgrades/UpgradeFixture.h"

namespace {

using ::testing::ElementsAre;

class UpgradeSystemTest : public testing_support::UpgradeFixture {};

// Speed costs 150 at level 1 and 250 at level 3. The level is written straight to the store
// without telling the system, so a cached value would still read 1 and 150.
TEST_F(UpgradeSystemTest, InitialiseMakesItCurrentAndLevelsAndPricesComeFromTheStore) {
  BuildPanel();
  EXPECT_EQ(UpgradeSystem::Current.Get(), upgrades);
  EXPECT_EQ(upgrades->GetUpgradeLevel("Upgrade_speed"), 1) << "a missing key reads as 1";
  EXPECT_FLOAT_EQ(upgrades->GetUpgradePrice(*speed), 150.0f);
  Prefs().SetInt(LevelKey("Upgrade_speed"), 3);
  EXPECT_EQ(upgrades->GetUpgradeLevel(*speed), 3) << "read fresh, never cached";
  EXPECT_FLOAT_EQ(upgrades->GetUpgradePrice("Upgrade_speed"), 250.0f);
  EXPECT_EQ(upgrades->GetUpgradeData("Upgrade_time_limit"), timeLimit);
  EXPECT_EQ(upgrades->GetUpgradeData("upgrade_speed"), nullptr) << "ids compare exactly";
}

// The balance equals the price of 150, so the comparison has to accept equality.
TEST_F(UpgradeSystemTest, BuyingWithExactlyEnoughCoinsLeavesZeroAndRefreshesTheRow) {
  Prefs().SetFloat(kCoinsKey, 150.0f);
  BuildPanel();
  EXPECT_TRUE(upgrades->CanAffordUpgrade("Upgrade_speed"));
  ASSERT_TRUE(rows[1].button->Click());
  EXPECT_EQ(Level("Upgrade_speed"), 2);
  EXPECT_FLOAT_EQ(Coins(), 0.0f);
  EXPECT_EQ(Analytics().CountDesign("Upgraded_Speed"), 1);
  EXPECT_EQ(rows[1].level->Text(), "2");
  EXPECT_EQ(rows[1].price->Text(), "200");
  EXPECT_FALSE(rows[1].button->interactable);
}

TEST_F(UpgradeSystemTest, OnePurchaseFromMaxMinusOneReachesMaxAndLaterClicksChangeNothing) {
  Prefs().SetFloat(kCoinsKey, 2000.0f);
  Prefs().SetInt(LevelKey("Upgrade_speed"), 3);
  BuildPanel();
  rows[1].button->Click();
  EXPECT_EQ(Level("Upgrade_speed"), 4);
  EXPECT_FLOAT_EQ(Coins(), 1750.0f);
  EXPECT_EQ(rows[1].level->Text(), "MAX");
  // 1750 coins would pay for another step, so only the top-level check can stop these. BuyUpgrade
  // is also called directly, since a disabled button may never pass the click on.
  for (int i = 0; i < 3; ++i) rows[1].button->Click();
  upgrades->BuyUpgrade("Upgrade_speed");
  EXPECT_EQ(Level("Upgrade_speed"), 4);
  EXPECT_FLOAT_EQ(Coins(), 1750.0f);
  EXPECT_EQ(Analytics().CountDesign("Upgraded_Speed"), 1);
}

TEST_F(UpgradeSystemTest, TooFewCoinsAndAnAdReadyBuyTheStepWithTheAdWithoutTakingCoins) {
  ReadyRewardedAd();
  // One coin short of 150: the coin path is closed by the smallest margin and the ready ad takes
  // over.
  Prefs().SetFloat(kCoinsKey, 149.0f);
  BuildPanel();
  auto ad = sdk->LastRewarded();
  ASSERT_TRUE(rows[1].button->Click());
  ASSERT_EQ(ad->ShowCount(), 1);
  EXPECT_EQ(Level("Upgrade_speed"), 1) << "nothing until the reward";
  ad->SimulateReward();
  EXPECT_EQ(Level("Upgrade_speed"), 1) << "the reward only queues a job";
  Frames(1);
  EXPECT_EQ(Level("Upgrade_speed"), 2);
  EXPECT_FLOAT_EQ(Coins(), 149.0f);
  EXPECT_EQ(rows[1].level->Text(), "2");
  // Upgraded_Speed counts purchases with coins only. A step bought with an ad appears as
  // RewardReceived under its placement, which is spelled Upgrade_Speed, unlike the id
  // Upgrade_speed.
  EXPECT_EQ(Analytics().CountDesign("Upgraded_Speed"), 0);
  ASSERT_EQ(Analytics().CountAd("RewardReceived"), 1);
  for (const auto& e : Analytics().Events()) {
    if (e.action == "RewardReceived") {
      EXPECT_EQ(e.placement, "Upgrade_Speed");
    }
  }
}

TEST_F(UpgradeSystemTest, AnAdClosedWithoutARewardChangesNothing) {
  ReadyRewardedAd();
  BuildPanel();
  auto ad = sdk->LastRewarded();
  rows[0].button->Click();
  ad->SimulateOpening();
  ad->SimulateClosed();
  // Two frames would run a job queued by mistake, so the unchanged level shows that neither
  // opening nor closing the ad grants anything.
  Frames(2);
  EXPECT_EQ(Level("Upgrade_size"), 1);
  EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST_F(UpgradeSystemTest, TooFewCoinsAndNoAdDoNothing) {
  Prefs().SetFloat(kCoinsKey, 10.0f);
  BuildPanel();
  upgrades->BuyUpgrade(speed);
  Frames(1);
  EXPECT_EQ(Level("Upgrade_speed"), 1);
  EXPECT_FLOAT_EQ(Coins(), 10.0f);
  EXPECT_TRUE(Analytics().DesignNames().empty());
}

TEST_F(UpgradeSystemTest, ConcurrencyARewardFromTheSdkThreadIsGrantedOnTheMainThreadAtTheNextDrain) {
  ReadyRewardedAd();
  BuildPanel();
  auto ad = sdk->LastRewarded();
  rows[2].button->Click();
  std::thread sdkThread([ad] {
    ad->SimulateOpening();
    ad->SimulateReward();
    ad->SimulateClosed();
  });
  // Joining first means the callbacks have finished before the main thread reads, so the checks do
  // not race. One pending job for three callbacks means that only one of them queued work.
  sdkThread.join();
  EXPECT_EQ(Level("Upgrade_time_limit"), 1);
  EXPECT_EQ(queue->PendingCount(), 1u);
  Frames(1);
  EXPECT_EQ(Level("Upgrade_time_limit"), 2);
  EXPECT_EQ(rows[2].level->Text(), "2");
}

TEST_F(UpgradeSystemTest, ARewardGrantedAfterThePanelIsGoneDoesNothing) {
  ReadyRewardedAd();
  BuildPanel();
  auto ad = sdk->LastRewarded();
  rows[1].button->Click();
  ad->SimulateReward();
  // The reward's job is still queued when the panel goes. It has to notice in the next frame that
  // its target no longer exists, otherwise it would use a destroyed object.
  world.Destroy(upgrades->GetObject());
  Frames(1);
  EXPECT_EQ(Level("Upgrade_speed"), 1);
  EXPECT_FALSE(UpgradeSystem::Current);
}

TEST_F(UpgradeSystemTest, AResetWritesMinLevelWhichMayDifferFromTheLevelOfAMissingKey) {
  Prefs().SetInt(LevelKey("Upgrade_size"), 3);
  Prefs().SetInt(LevelKey("Upgrade_time_limit"), 4);
  BuildPanel();
  upgrades->ResetUpgrade("Upgrade_size");
  upgrades->ResetUpgrade(*timeLimit);
  EXPECT_EQ(Level("Upgrade_size"), 1);
  // Reading with -1 as the default proves that the reset wrote the 0, because an absent key would
  // give -1. The level then reads 0 as well, although a missing key reads as 1.
  EXPECT_EQ(Prefs().GetInt(LevelKey("Upgrade_time_limit"), -1), 0);
  EXPECT_EQ(upgrades->GetUpgradeLevel("Upgrade_time_limit"), 0);
  EXPECT_EQ(Prefs().GetInt(LevelKey("Upgrade_speed"), -1), -1) << "untouched";
}

TEST_F(UpgradeSystemTest, IdsNotOnOfferAreLoggedAndChangeNothing) {
  Prefs().SetFloat(kCoinsKey, 1000.0f);
  BuildPanel();
  upgrades->BuyUpgrade("Upgrade_magnet");
  upgrades->ResetUpgrade("Upgrade_magnet");
  EXPECT_FALSE(upgrades->CanAffordUpgrade("Upgrade_magnet"));
  EXPECT_FLOAT_EQ(upgrades->GetUpgradePrice("Upgrade_magnet"), 0.0f);
  EXPECT_EQ(upgrades->GetUpgradeLevel("Upgrade_magnet"), 1) << "the id form of the level needs no entry";
  // The four errors come from BuyUpgrade, ResetUpgrade, CanAffordUpgrade and GetUpgradePrice;
  // GetUpgradeLevel answers 1 without logging one.
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "Upgrade_magnet"), 4);
  EXPECT_FLOAT_EQ(Coins(), 1000.0f);
  EXPECT_FALSE(Prefs().HasKey(LevelKey("Upgrade_magnet")));
}

TEST_F(UpgradeSystemTest, TheRowsFollowTheCoinsOnlyWhileTheSystemIsEnabled) {
  BuildPanel();
  EXPECT_FALSE(rows[1].button->interactable);
  upgrades->SetEnabled(false);
  // 500 coins cover the price of 150, so a listening row would turn its button on here. The later
  // deduction must turn it off again, which shows that enabling also restored the listener.
  currency->AddAmount(500.0f);
  EXPECT_FALSE(rows[1].button->interactable) << "no listener while disabled";
  upgrades->SetEnabled(true);
  EXPECT_TRUE(rows[1].button->interactable) << "enabling again catches up";
  currency->DeductAmount(500.0f);
  EXPECT_FALSE(rows[1].button->interactable);
}

TEST_F(UpgradeSystemTest, MissingRowsAreReportedOnce) {
  BuildPanel();
  upgrades->_upgradeButtons.pop_back();
  upgrades->RefreshButtons();
  upgrades->RefreshButtons();
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "no row for upgrade 2"), 1);
}

}  // namespace

namespace {

class UpgradeSystemStoredRangeTest : public testing_support::UpgradeFixture {};

// An edited save may hold any integer: the level is read within MinLevel..MaxLevel (1..4 for
// speed), so no price goes negative and a purchase never pays the player.
TEST_F(UpgradeSystemStoredRangeTest, AStoredLevelOutsideTheRangeIsReadWithinItAndLoggedOnce) {
  // The pairs cover both ends of int, one step outside each end of 1..4, and one value inside. The
  // smallest int is written as a subtraction because 2147483648 does not fit in an int.
  const struct {
    int stored;
    int read;
  } cases[] = {{2147483647, 4}, {-2147483647 - 1, 1}, {0, 1}, {5, 4}, {3, 3}};
  BuildPanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs().SetInt(LevelKey("Upgrade_speed"), c.stored);
    Prefs().SetFloat(kCoinsKey, 1000.0f);
    EXPECT_EQ(upgrades->GetUpgradeLevel(*speed), c.read);
    EXPECT_EQ(upgrades->GetUpgradeLevel("Upgrade_speed"), c.read);
    EXPECT_GE(upgrades->GetUpgradePrice(*speed), 0.0f);
    EXPECT_EQ(Prefs().GetInt(LevelKey("Upgrade_speed")), c.stored) << "the stored value is left until the next write";
    upgrades->BuyUpgrade(speed);
    EXPECT_LE(Coins(), 1000.0f) << "buying never pays";
    // Stored 3 is bought up to 4, and the smallest int reads as 1 and becomes 2. Stored 5 reads as
    // 4, the maximum, so nothing is bought and 5 stays in the store.
    EXPECT_EQ(Level("Upgrade_speed"), c.read < 4 ? c.read + 1 : c.stored) << "a purchase writes a level in range";
  }
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, LevelKey("Upgrade_speed")), 1) << "logged once, naming the key";
}

TEST_F(UpgradeSystemStoredRangeTest, APurchaseWhoseDeductionCannotBeStoredDoesNotHappen) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  // Moving the unique_ptr hands over ownership but leaves the store at the same address, so this
  // reference stays valid while the world keeps the store.
  engine::MemoryPreferenceStore& prefs = *store;
  world.SetPreferences(std::move(store));
  Prefs().SetFloat(kCoinsKey, 500.0f);
  Prefs().SetInt(LevelKey("Upgrade_speed"), 2);
  BuildPanel();
  prefs.SetWritesFail(true);  // the disk is full
  ASSERT_TRUE(rows[1].button->Click());
  EXPECT_EQ(Level("Upgrade_speed"), 2) << "the level is taken back";
  EXPECT_FLOAT_EQ(Coins(), 500.0f);
  EXPECT_EQ(Analytics().CountDesign("Upgraded_Speed"), 0);
  EXPECT_EQ(rows[1].level->Text(), "2");
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "nothing bought"), 1);

  prefs.SetWritesFail(false);
  // The failed attempt left nothing behind that blocks a retry: the step from level 2 costs 200,
  // so 500 leaves 300.
  ASSERT_TRUE(rows[1].button->Click());
  EXPECT_EQ(Level("Upgrade_speed"), 3);
  EXPECT_FLOAT_EQ(Coins(), 300.0f);
}

}  // namespace
