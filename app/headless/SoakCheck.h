#pragma once
// Checks an autoplayed soak after the fact, from its trace and the preference file it left:
// both currencies' ledgers add up to what the file holds, progression only rose, no error
// was logged, the resident size stayed flat, and every level asked for was played.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the preference file holds after the run, read by the caller.
struct SoakStored {
  std::optional<double> coins;
  std::optional<double> gems;
  std::optional<std::int64_t> progression;  ///< "TAL"
};

/// The keys of the values the check follows in the trace's `pref` records.
struct SoakKeys {
  std::string coins;
  std::string gems;
  std::string progression;
};

struct SoakReport {
  int levels = 0;  ///< levels the trace says were played (memory records)
  bool ledgerExact = false;
  bool progressionRose = false;
  int errorLines = 0;
  bool memoryFlat = false;
  int referenceLevel = 0;  ///< the level whose resident size the end is compared with
  std::optional<std::int64_t> referenceRss, endRss;
  double coins = 0.0, gems = 0.0;     ///< the balances the trace's money records add up to
  std::vector<std::string> problems;  ///< each failed check, in words
  bool Passed() const { return problems.empty(); }
  /// One line: the figures and whether the ledger was exact and every check passed.
  std::string Summary() const;
};

/// The most the resident size may grow from the reference level to the end.
constexpr std::int64_t kSoakMemoryAllowance = 2 * 1024 * 1024;

/// The level the end's resident size is compared with: the 50th, or the middle of a shorter
/// soak (the first levels load every scene once and fill caches).
int SoakReferenceLevel(int levels);

/// `levelsAsked` is the soak's length; a trace that played fewer fails.
SoakReport CheckSoak(std::istream& trace, const SoakKeys& keys, const SoakStored& stored, int levelsAsked);

}  // namespace app
