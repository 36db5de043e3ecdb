// The soak's judge: a trace and the preference file's values in, the checks and the one
// summary line out.
#include "app/headless/SoakCheck.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using app::CheckSoak;
using app::SoakKeys;
using app::SoakStored;

// The checker is handed these names instead of knowing them, so the pref records built below must
// use the same ones.
const SoakKeys kKeys{"G-crncy", "G-premcrncy", "GTAL"};
// Resident sizes in the trace are in bytes; with this unit 30 * kMB prints as 30.0 MB in the
// summary.
constexpr std::int64_t kMB = 1024 * 1024;

/// A four-level run: coins paid and spent, gems paid, progression 1 to 5, memory flat.
struct SoakRun {
  std::vector<nlohmann::json> records;
  // What the preference file holds at the end: it has to equal the last stored coins, gems and
  // progression of the records built below. A value can be reset to mean that the file has none.
  SoakStored stored{330.0, 4.0, 5};

  // Each money record is followed by a pref record of the same balance, as the ledger check needs.
  // The coins run 0 + 100 = 100, 100 - 70 = 30, 30 + 300 = 330.
  SoakRun() {
    Money("coins", 100, 100);
    Pref(kKeys.coins, 100);
    Money("premium", 4, 4);
    Pref(kKeys.gems, 4);
    Money("coins", -70, 30);
    Pref(kKeys.coins, 30);
    for (int level = 1; level <= 4; ++level) {
      Pref(kKeys.progression, level + 1);
      // Memory rises by 1000 bytes a level, so from level 2 to level 4 it grows 2000 bytes, which
      // rounds to the +0.0 MB the summary calls flat.
      Add({{"kind", "memory"}, {"levels", level}, {"rss", 30 * kMB + level * 1000}});
    }
    Money("coins", 300, 330);
    Pref(kKeys.coins, 330);
    Add({{"kind", "log"}, {"level", "warning"}, {"text", "a warning is no error"}});
  }
  void Add(nlohmann::json r) {
    // The frame is the record's index, which also keeps otherwise equal records distinct.
    r["frame"] = static_cast<int>(records.size());
    records.push_back(std::move(r));
  }
  void Money(const char* currency, double change, double balance) {
    Add({{"kind", "money"}, {"currency", currency}, {"change", change}, {"balance", balance}});
  }
  void Pref(const std::string& key, double value) { Add({{"kind", "pref"}, {"key", key}, {"value", value}}); }
  // Returns the first match, or null if there is none, so a fault that edits a record must name
  // one the run contains. Records without the field compare as JSON null and are passed over. The
  // pointer holds only until the next Add, which may move the records.
  nlohmann::json* Find(const std::string& kind, const std::string& field, const nlohmann::json& value) {
    for (auto& r : records)
      if (r["kind"] == kind && r.value(field, nlohmann::json()) == value) return &r;
    return nullptr;
  }
  // Pref records need key and value matched together, because the same key is stored several times
  // in a run.
  nlohmann::json* FindPref(const std::string& key, double value) {
    for (auto& r : records)
      if (r["kind"] == "pref" && r["key"] == key && r["value"] == value) return &r;
    return nullptr;
  }
  // Writes the records as the trace has them, one JSON value per line, and judges them against the
  // stored values. levels is the number of levels asked for, not the number played.
  app::SoakReport Check(int levels = 4) const {
    std::stringstream text;
    for (const auto& r : records) text << r.dump() << "\n";
    return CheckSoak(text, kKeys, stored, levels);
  }
};

TEST(SoakCheck, AnExactRunPassesAndItsSummarySaysSo) {
  const auto report = SoakRun().Check();
  EXPECT_TRUE(report.Passed()) << report.Summary();
  EXPECT_TRUE(report.ledgerExact);
  EXPECT_EQ(report.coins, 330.0);
  EXPECT_EQ(report.gems, 4.0);
  EXPECT_EQ(report.referenceLevel, 2);
  EXPECT_EQ(
      report.Summary(),
      "soak: 4 levels; ledger exact (coins 330, gems 4); progression only rose; 0 error line(s); resident 30.0 MB "
      "at level 2, 30.0 MB at level 4 (+0.0 MB, flat); passed");
}

// Every case starts from the passing run and breaks one thing. Faults in money or its storage must
// also clear ledgerExact; the others must leave it true, so that a fall in progression or a memory
// rise is not blamed on the ledger.
TEST(SoakCheck, EachFaultFailsTheCheckThatOwnsIt) {
  const struct {
    const char* name;
    std::function<void(SoakRun&)> fault;
    bool ledgerExact;
    const char* problem;
  } cases[] = {
      {"a balance that does not follow its change",
       [](SoakRun& r) { (*r.Find("money", "balance", 30))["balance"] = 31; }, false, "but 100 + -70 is 30"},
      {"the file holds other coins than the trace", [](SoakRun& r) { r.stored.coins = 300; }, false,
       "coins: the trace's balance is 330, the preference file holds 300"},
      {"the file holds no gems", [](SoakRun& r) { r.stored.gems.reset(); }, false,
       "gems: the trace's balance is 4, the preference file holds nothing"},
      {"a pref record of a value the file does not hold",
       [](SoakRun& r) {
         // The trace agrees with itself, 330 + 5 = 335 paid and stored, and only the file is
         // behind at 330.
         r.Money("coins", 5, 335);
         r.Pref(kKeys.coins, 335);
         r.stored.coins = 330;
       },
       false, "coins: the trace's balance is 335"},
      {"money paid without its value stored",
       [](SoakRun& r) {
         // Here the balance and the file agree on 4 + 1 = 5, but no pref record follows, so the
         // trace's last stored value is still 4.
         r.Money("premium", 1, 5);
         r.stored.gems = 5;
       },
       false, "gems: the last stored value in the trace is 4, the preference file holds 5"},
      {"progression that fell", [](SoakRun& r) { (*r.FindPref(kKeys.progression, 4))["value"] = 2; }, true,
       "progression fell from 3 to 2"},
      {"progression the file does not hold", [](SoakRun& r) { r.stored.progression = 9; }, true,
       "the trace last stored progression 5, the preference file holds 9"},
      {"an error line",
       [](SoakRun& r) {
         r.Add({{"kind", "log"}, {"level", "error"}, {"text", "Scene load failed: Level4"}});
       },
       true, "1 error line(s), the first: Scene load failed: Level4"},
      {"memory that grew past the allowance",
       [](SoakRun& r) {
         // Level 2 stood at 30 MB plus 2000 bytes, so the growth is just under 3 MB and prints as
         // 3.0.
         r.Add({{"kind", "memory"}, {"levels", 4}, {"rss", 33 * kMB}});
       },
       true, "resident size grew by 3.0 MB after level 2"},
      {"fewer levels than asked",
       [](SoakRun& r) {
         // A copy is needed: std::erase moves elements while it compares, so a reference into the
         // same list could change under it. With this record gone, the last memory record is the
         // one of level 3.
         const nlohmann::json last = *r.Find("memory", "levels", 4);
         std::erase(r.records, last);
       },
       true, "played 3 of 4 levels"},
      {"a broken trace line", [](SoakRun& r) { r.records.push_back("not an object"); }, true, "is not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SoakRun run;
    c.fault(run);
    const auto report = run.Check();
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.ledgerExact, c.ledgerExact);
    std::string problems;
    // One fault may raise more than one problem, so the expected text is looked for in all of them
    // joined.
    for (const auto& p : report.problems) problems += p + "\n";
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    const std::string summary = report.Summary();
    EXPECT_NE(summary.find(c.ledgerExact ? "ledger exact" : "ledger NOT exact"), std::string::npos) << summary;
    // The summary quotes the first problem, whichever check raised it.
    EXPECT_NE(summary.find("FAILED: " + report.problems.front()), std::string::npos) << summary;
  }
}

TEST(SoakCheck, TheReferenceLevelIsTheFiftiethOrTheMiddleOfAShortSoak) {
  // The pairs fit half the level count rounded up, at most 50: 1 gives 1, 99 gives 50, and 1000 is
  // held at 50.
  for (auto [levels, reference] : {std::pair{1, 1}, {4, 2}, {40, 20}, {99, 50}, {100, 50}, {1000, 50}})
    EXPECT_EQ(app::SoakReferenceLevel(levels), reference) << levels;
}

}  // namespace
