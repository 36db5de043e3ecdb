/*
 * Runs CurrencySystem in a small scene and follows a change of funds through the balance, the
 * preference store, the labels, the funds event and the trace. Initialize("G") ties the component
 * to the keys G-crncy and G-premcrncy, so it comes before any change of funds. Tests that need a
 * special store swap it in before that call. Two of them make writes fail, to pin down how
 * earnings and deductions differ when nothing can be stored.
 */
#include "meta/currency/CurrencySystem.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WorldFixture.h"

using Taloro::CurrencySystem::CurrencySystem;

namespace {

// One currency object with a coin label and a gem label as children. The raw pointers belong to
// the world and are valid only while their objects live.
class CurrencySystemTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      auto& o = world.CreateObject("Currency");
      coins = &world.CreateObject("Coins", &o.GetTransform()).AddComponent<engine::Label>();
      premium = &world.CreateObject("Gems", &o.GetTransform()).AddComponent<engine::Label>();
      currency = &o.AddComponent<CurrencySystem>();
      currency->_currencyTitles = {engine::RefOf(coins)};
      currency->_premiumCurrencyTitles = {engine::RefOf(premium)};
      // The same prefix is used for coins and for gems.
      currency->_prefix = "$";
    });
  }
  CurrencySystem* currency = nullptr;
  engine::Label* coins = nullptr;
  engine::Label* premium = nullptr;
};

TEST_F(CurrencySystemTest, FirstRunShowsZeroAndInitialiseMakesItCurrent) {
  currency->Initialize("G");
  EXPECT_EQ(CurrencySystem::Current.Get(), currency);
  EXPECT_EQ(coins->Text(), "$0");
  EXPECT_EQ(premium->Text(), "$0");
  // The comparison includes equality: a balance of 0 covers an amount of 0.
  EXPECT_TRUE(currency->HasAmount(0));
}

// On a full disk coins earned stay in the balance (the store writes them when it can), but a
// deduction that cannot be stored spends nothing and reports it, so a purchase does not happen.
TEST_F(CurrencySystemTest, OnAFullDiskEarningsStayAndDeductionsDoNotHappen) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  // The reference is taken before the move. Moving the unique_ptr leaves the store at the same
  // address, so the test can still switch its failures on and off.
  engine::MemoryPreferenceStore& prefs = *store;
  world.SetPreferences(std::move(store));
  currency->Initialize("G");
  currency->AddAmount(300);
  // The 300 are stored before this point; only what follows meets the failing store.
  prefs.SetWritesFail(true);
  int events = 0;
  // Registered after the 300 were added, so that change is not counted.
  currency->OnFundsUpdatedEvent.Add([&] { ++events; });
  currency->AddAmount(50);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 350.0f);
  EXPECT_FALSE(currency->DeductAmount(100));
  EXPECT_FALSE(currency->DeductPremiumCurrencyAmount(1));
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 350.0f);
  EXPECT_EQ(coins->Text(), "$350");
  EXPECT_EQ(events, 1) << "only the earning changed the funds";
  int spent = 0;
  for (const auto& r : world.GetTrace().Records())
    if (r.value("kind", "") == "money" && r.value("change", 0.0) < 0) ++spent;
  EXPECT_EQ(spent, 0) << "no money record for a deduction that did not happen";
  prefs.SetWritesFail(false);
  // The deduction starts from the 350 in memory, including the 50 that could not be written when
  // they were earned: 350 - 100 = 250.
  EXPECT_TRUE(currency->DeductAmount(100));
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 250.0f);
}

// Coins earned on a full disk: the money record says the balance was not stored, the
// balance's pref record comes only when the file takes it, and then the records, the last
// pref record and the file agree.
TEST_F(CurrencySystemTest, CoinsEarnedOnAFullDiskReachTheFileAndTheTraceSaysWhen) {
  namespace fs = std::filesystem;
  // The process id keeps parallel runs apart, and the directory is emptied first so that an
  // earlier run's balance can't leak in.
  const fs::path dir = fs::temp_directory_path() / ("vimmo-currency-full-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "prefs.sqlite").string();
  world.SetPreferences(engine::SqlitePreferenceStore::Open(path, world.GetLog()));
  currency->Initialize("G");
  currency->AddAmount(300);
  // Opens a second store on the same path, so the value comes from the file and not from the
  // balance the first store holds in memory.
  const auto fileHolds = [&] { return engine::SqlitePreferenceStore::Open(path, world.GetLog())->GetFloat("G-crncy"); };
  // Gives the value of the latest pref record for the coin balance, or -1 when there is none.
  const auto lastStored = [&] {
    double value = -1;
    for (const auto& r : world.GetTrace().OfKind("pref"))
      if (r["key"] == "G-crncy") value = r["value"].get<double>();
    return value;
  };
  {
    // The limit equals the present size of SQLite's write-ahead log, so a commit that has to grow
    // the log fails. It lasts until the end of this block, where the object is destroyed.
    testing_support::FileSizeLimit full(fs::file_size(path + "-wal"));
    currency->AddAmount(50);
    currency->AddAmount(25);
    EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 375.0f) << "earnings stay in memory";
    EXPECT_EQ(lastStored(), 300.0) << "no pref record for a balance the file did not take";
    EXPECT_FLOAT_EQ(fileHolds(), 300.0f);
    Prefs().Flush();  // still full
    EXPECT_EQ(lastStored(), 300.0);
  }
  // One flush brings both held-back earnings to the file: 300 + 50 + 25 = 375.
  Prefs().Flush();  // room again
  EXPECT_EQ(lastStored(), 375.0);
  EXPECT_FLOAT_EQ(fileHolds(), 375.0f);
  double sum = 0;
  std::vector<bool> stored;
  for (const auto& r : world.GetTrace().OfKind("money")) {
    sum += r["change"].get<double>();
    stored.push_back(r["stored"].get<bool>());
  }
  EXPECT_EQ(sum, 375.0) << "the money records add up to what the file holds";
  // A money record keeps the flag it was written with. The later flush adds a pref record and does
  // not turn the two false values into true.
  EXPECT_EQ(stored, (std::vector<bool>{true, false, false}));
  fs::remove_all(dir);
}

TEST_F(CurrencySystemTest, LabelsShowTheFlooredShortenedBalance) {
  struct Case {
    float stored;
    const char* shown;
  };
  // Below 1000 the fraction is cut off, so 999.9 shows 999. From 1000 on the amount is divided by
  // 1000 and rounded to one decimal, so 1999 shows 2.0K, more than the balance holds. Negative
  // amounts are not shortened, and there is no larger unit than K.
  for (const Case& c : {Case{999.9f, "$999"}, Case{1000, "$1.0K"}, Case{1049, "$1.0K"}, Case{1999, "$2.0K"},
                        Case{25340, "$25.3K"}, Case{-5000, "$-5000"}, Case{2000000, "$2000.0K"},
                        // Beyond an int a balance shows at the int's end instead of an undefined cast.
                        Case{3e9f, "$2147484.0K"}, Case{3.4e38f, "$2147484.0K"}, Case{-3e9f, "$-2147483648"}}) {
    Prefs().SetFloat("G-crncy", c.stored);
    // Initialize may be called again: it reads the stored balance anew and refreshes the label.
    currency->Initialize("G");
    EXPECT_EQ(coins->Text(), c.shown) << c.stored;
  }
}

TEST_F(CurrencySystemTest, ChangesAreStoredAtOnceAndRaiseTheEventAfterTheWrite) {
  currency->Initialize("G");
  std::vector<float> seen;
  // The handler reads the store and not the component, so the values it sees prove that the write
  // came before the event.
  currency->OnFundsUpdatedEvent.Add([&] { seen.push_back(Prefs().GetFloat("G-crncy")); });
  currency->AddAmount(150);
  currency->DeductAmount(200);
  EXPECT_EQ(seen, (std::vector<float>{150.0f, -50.0f})) << "deducting does not check the balance";
  EXPECT_EQ(coins->Text(), "$-50");
  EXPECT_FALSE(currency->HasAmount(0));
}

TEST_F(CurrencySystemTest, PremiumTestsAndLogLines) {
  currency->Initialize("G");
  // Written past the component and without another Initialize, so the premium test has to read the
  // stored value at the time of the call.
  Prefs().SetFloat("G-premcrncy", 0.5f);
  EXPECT_FALSE(currency->HasPremiumCurrencyAmount(1));
  Prefs().SetFloat("G-premcrncy", 1.0f);
  EXPECT_TRUE(currency->HasPremiumCurrencyAmount(1));
  Prefs().SetFloat("G-premcrncy", 5.0f);
  // Drops the lines logged so far, because the list below must match exactly.
  Log().ClearCapture();
  currency->AddPremiumCoinAmount(20);
  std::vector<std::string> lines;
  for (const auto& l : Log().Lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Adding 20 prem", "Saving 25", "Saved 25 prem"}));
  currency->DeductPremiumCurrencyAmount(3);
  EXPECT_FLOAT_EQ(currency->GetPremiumCurrencyCurrentAmount(), 22.0f);
  EXPECT_EQ(premium->Text(), "$22");
}

TEST_F(CurrencySystemTest, EmptyLabelListsStillStoreAndRaise) {
  currency->_currencyTitles.clear();
  currency->_premiumCurrencyTitles.clear();
  currency->Initialize("G");
  int raised = 0;
  currency->OnFundsUpdatedEvent.Add([&] { ++raised; });
  currency->AddAmount(5);
  currency->AddPremiumCoinAmount(2);
  // Coins and gems raise the same event, so one change of each gives two calls.
  EXPECT_EQ(raised, 2);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 5.0f);
}

TEST_F(CurrencySystemTest, CurrentIsAbsentOnceItsSceneIsGone) {
  currency->Initialize("G");
  world.Destroy(currency->GetObject());
  // Current must turn empty when its object is destroyed, so callers can test it before use.
  EXPECT_FALSE(CurrencySystem::Current);
}

}  // namespace
