/*
 * Reads a soak's trace once, line by line, and compares what it adds up to with the values from
 * the preference file. Money records feed one Ledger per currency, pref records give the last
 * stored values and the course of progression, log records count errors, and memory records give
 * levels played and resident size. The verdicts come after the last line, since they need the
 * final balances and sizes. Each failed check appends a sentence to the report's problems, and an
 * empty list is what counts as a pass.
 */
#include "app/headless/SoakCheck.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace app {

namespace {

/// A bad value quoted in a problem: at most 80 characters of it.
std::string Clip(const std::string& text) {
  constexpr std::size_t kMax = 80;
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// 12 gives "12" and 12.5 gives "12.50": only a zero fraction is dropped.
std::string Amount(double v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  // Whole amounts without their decimals.
  if (s.ends_with(".00")) s.resize(s.size() - 3);
  return s;
}

std::string Megabytes(std::int64_t bytes) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return buffer;
}

/// One currency's money records, checked as they come: each balance is the last one plus
/// the change, in the 32-bit floats the balance is kept in.
struct Ledger {
  explicit Ledger(const char* currency) : name(currency) {}
  const char* name;
  bool seen = false;
  float balance = 0.0f;
  double sum = 0.0;  ///< the changes added up without rounding
  int records = 0;
  std::string broken;  ///< the first record that does not follow, in words

  // Compares the balance the record states with the one worked out from the record before. The
  // unrounded sum runs alongside, so CheckLedger can later tell how much float rounding has
  // swallowed.
  void Add(double change, double balance, std::int64_t frame) {
    const float c = static_cast<float>(change);
    const float b = static_cast<float>(balance);
    if (!seen) {
      // A soak starts from a fresh data directory, but a run from older data starts where
      // the first record says the balance was.
      seen = true;
      // Works back to the balance before the first record: a change of 50 that ends at 150 gives a
      // start of 100. The first record therefore sets the baseline more than it tests anything.
      this->balance = b - c;
      sum = this->balance;
    }
    // Added in float on purpose, to round the way the balance itself does. In double, a correct
    // record of a large balance could look wrong.
    const float expected = this->balance + c;
    if (broken.empty() && expected != b)
      broken = std::string(name) + " record at frame " + std::to_string(frame) + " has balance " + Amount(b) +
               ", but " + Amount(this->balance) + " + " + Amount(c) + " is " + Amount(expected);
    // Takes over the stated balance even after a mismatch, so one bad record does not make the
    // ones after it look bad too. Only the first mismatch is kept in words.
    this->balance = b;
    sum += change;
    ++records;
  }
};

/// The last `pref` record of one key: what the trace says was stored.
struct LastStored {
  std::optional<double> value;
};

// Makes separate tests and reports each that fails, so one fault can produce several problems.
// `exact` is only ever cleared here, which lets both currencies share one flag. A value absent
// from the file counts as 0, and so does the balance of a currency with no money records.
void CheckLedger(const Ledger& ledger, const std::optional<double>& inFile, const LastStored& lastPref,
                 std::vector<std::string>& problems, bool& exact) {
  const double traced = ledger.balance;
  const double file = inFile.value_or(0.0);
  if (!ledger.broken.empty()) {
    problems.push_back(ledger.broken);
    exact = false;
  }
  // Rounding of the float balance would lose coins once balances outgrow its 24 bits.
  if (std::abs(ledger.sum - traced) > 0.5) {
    // Every record can follow from the last and this still fail: at 16777216 a float cannot take
    // in a change of 1, so after two such changes the sum is 16777218 and the balance has not
    // moved.
    problems.push_back(std::string(ledger.name) + ": the changes add up to " + Amount(ledger.sum) +
                       ", the balance is " + Amount(traced));
    exact = false;
  }
  // Compared as floats, because the balance is kept in that precision and extra digits of a double
  // would give false differences.
  if (static_cast<float>(file) != static_cast<float>(traced)) {
    problems.push_back(std::string(ledger.name) + ": the trace's balance is " + Amount(traced) +
                       ", the preference file holds " + (inFile ? Amount(file) : std::string("nothing")));
    exact = false;
  }
  // Skipped when the currency had no money records, since then nothing need have been stored
  // during the run.
  if (ledger.records > 0 && (!lastPref.value || static_cast<float>(*lastPref.value) != static_cast<float>(file))) {
    problems.push_back(std::string(ledger.name) + ": the last stored value in the trace is " +
                       (lastPref.value ? Amount(*lastPref.value) : std::string("missing")) +
                       ", the preference file holds " + Amount(file));
    exact = false;
  }
}

}  // namespace

// 10 levels give 5, 7 give 4 and 99 give 50, which meets the fixed 50 used from 100 on. The result
// is at least 1, even for 0 levels.
int SoakReferenceLevel(int levels) { return levels >= 100 ? 50 : std::max(1, (levels + 1) / 2); }

SoakReport CheckSoak(std::istream& trace, const SoakKeys& keys, const SoakStored& stored, int levelsAsked) {
  SoakReport report;
  report.referenceLevel = SoakReferenceLevel(levelsAsked);
  Ledger coins("coins"), gems("gems");
  LastStored coinsStored, gemsStored;
  std::optional<std::int64_t> progression;
  std::string progressionFell, firstError, badLine;
  int lineNumber = 0;
  for (std::string line; std::getline(trace, line);) {
    ++lineNumber;
    if (line.empty()) continue;
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object. A line cut short is thus reported below instead of ending the check.
    const nlohmann::json rec = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!rec.is_object()) {
      if (badLine.empty()) badLine = "trace line " + std::to_string(lineNumber) + " is not a JSON object";
      continue;
    }
    const std::string kind = rec.value("kind", "");
    const std::int64_t frame = rec.value("frame", std::int64_t{0});
    if (kind == "money") {
      const std::string currency = rec.value("currency", "");
      // The trace calls gems "premium". Records of other currencies are passed over.
      Ledger* ledger = currency == "coins" ? &coins : currency == "premium" ? &gems : nullptr;
      if (ledger) ledger->Add(rec.value("change", 0.0), rec.value("balance", 0.0), frame);
    } else if (kind == "pref") {
      const std::string key = rec.value("key", "");
      const auto& value = rec.contains("value") ? rec["value"] : nlohmann::json();
      if (!value.is_number()) continue;
      if (key == keys.coins) coinsStored.value = value.get<double>();
      if (key == keys.gems) gemsStored.value = value.get<double>();
      if (key == keys.progression) {
        const auto level = value.get<std::int64_t>();
        // Storing the same level again is allowed; only a lower one counts as a fall, and the
        // first fall is the one reported.
        if (progression && level < *progression && progressionFell.empty())
          progressionFell = "progression fell from " + std::to_string(*progression) + " to " + std::to_string(level) +
                            " at frame " + std::to_string(frame);
        // Updated after a fall as well, because the comparison with the file needs the last stored
        // value, not the highest.
        progression = level;
      }
    } else if (kind == "log") {
      // The counter goes up for each error line, but its old value is 0 only at the first, whose
      // text is kept.
      if (rec.value("level", "") == "error" && report.errorLines++ == 0) firstError = rec.value("text", "");
    } else if (kind == "memory") {
      const int levels = rec.value("levels", 0);
      const auto rss = rec.value("rss", std::int64_t{0});
      if (levels == report.referenceLevel) report.referenceRss = rss;
      // Overwritten by each memory record, so the last one in the trace supplies the level count
      // and the end size.
      report.levels = levels;
      report.endRss = rss;
    }
  }
  // The order of the checks from here on matters to Summary, which quotes only the first problem.
  auto& problems = report.problems;
  if (!badLine.empty()) problems.push_back(badLine);
  if (report.levels != levelsAsked)
    problems.push_back("played " + std::to_string(report.levels) + " of " + std::to_string(levelsAsked) + " levels");

  report.ledgerExact = true;
  CheckLedger(coins, stored.coins, coinsStored, problems, report.ledgerExact);
  CheckLedger(gems, stored.gems, gemsStored, problems, report.ledgerExact);
  report.coins = coins.balance;
  report.gems = gems.balance;

  report.progressionRose = progressionFell.empty();
  if (!progressionFell.empty()) problems.push_back(progressionFell);
  // A trace that never stored progression is not compared with the file.
  if (progression && stored.progression != progression) {
    report.progressionRose = false;
    problems.push_back("the trace last stored progression " + std::to_string(*progression) +
                       ", the preference file holds " +
                       (stored.progression ? std::to_string(*stored.progression) : std::string("nothing")));
  }

  if (report.errorLines > 0)
    problems.push_back(std::to_string(report.errorLines) + " error line(s), the first: " + Clip(firstError));

  if (!report.referenceRss || !report.endRss) {
    problems.push_back("the trace has no resident size at level " + std::to_string(report.referenceLevel) +
                       " and at the end");
  } else {
    // Shrinking passes, and so does growth of exactly the allowance. When a size is missing the
    // flag keeps its initial false.
    report.memoryFlat = *report.endRss - *report.referenceRss <= kSoakMemoryAllowance;
    if (!report.memoryFlat)
      problems.push_back("resident size grew by " + Megabytes(*report.endRss - *report.referenceRss) + " after level " +
                         std::to_string(report.referenceLevel) + " (at most " + Megabytes(kSoakMemoryAllowance) + ")");
  }
  return report;
}

std::string SoakReport::Summary() const {
  std::string s = "soak: " + std::to_string(levels) + " levels; ledger " + (ledgerExact ? "exact" : "NOT exact") +
                  " (coins " + Amount(coins) + ", gems " + Amount(gems) + "); progression " +
                  (progressionRose ? "only rose" : "FELL or differs from the file") + "; " +
                  std::to_string(errorLines) + " error line(s); resident ";
  if (referenceRss && endRss) {
    // The sign is printed apart from the amount, so a drop of 1.5 MB reads "-1.5 MB" and growth
    // carries a plus.
    const std::int64_t growth = *endRss - *referenceRss;
    s += Megabytes(*referenceRss) + " at level " + std::to_string(referenceLevel) + ", " + Megabytes(*endRss) +
         " at level " + std::to_string(levels) + " (" + (growth >= 0 ? "+" : "-") +
         Megabytes(growth >= 0 ? growth : -growth) + ", " + (memoryFlat ? "flat" : "NOT flat") + ")";
  } else {
    s += "not measured";
  }
  // Taking the first problem is valid because a report that has not passed has at least one.
  s += Passed() ? "; passed" : "; FAILED: " + problems.front();
  return s;
}

}  // namespace app
