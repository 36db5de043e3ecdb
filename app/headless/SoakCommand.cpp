/*
 * Gathers what the soak check needs and prints its verdict. The game data supplies the name that
 * prefixes the preference keys, those keys select the values read from the run's preference file,
 * and CheckSoak compares these with the trace. Exit code 2 means an input could not be read, 1
 * that a check failed, 0 that all passed.
 */
#include "app/headless/SoakCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/headless/SoakCheck.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "flow/progression/GameData.h"
#include "meta/currency/CurrencySystem.h"

namespace app {

int RunSoakCheck(const Options& options) {
  const std::string assets = options.assetsDir.empty() ? std::string(VIMMO_ASSETS_DIR) : options.assetsDir;
  Taloro::Components::Progression::GameData data;
  if (auto st = Taloro::Components::Progression::GameData::Load(assets + "/game_data.json", data); !st) {
    std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
    return 2;
  }
  const std::string prefsPath = options.dataDir + "/preferences.sqlite";
  std::error_code ec;
  // Tested before the store is opened further down, so a wrong directory ends in a message. The
  // error code overload keeps the file test from throwing.
  if (options.dataDir.empty() || !std::filesystem::is_regular_file(prefsPath, ec)) {
    std::fprintf(stderr, "vimmo: --soak-check needs --data-dir of the run, with its preferences.sqlite (%s)\n",
                 prefsPath.c_str());
    return 2;
  }
  std::ifstream trace(options.soakCheck);
  if (!trace) {
    std::fprintf(stderr, "vimmo: cannot read the trace %s\n", options.soakCheck.c_str());
    return 2;
  }
  const std::string prefix = data.GameName();
  const SoakKeys keys{Taloro::CurrencySystem::CurrencySystem::SaveNameFor(prefix),
                      Taloro::CurrencySystem::CurrencySystem::PremiumNameFor(prefix), prefix + "TAL"};
  SoakStored stored;
  {
    engine::Log log;
    auto prefs = engine::SqlitePreferenceStore::Open(prefsPath, log);
    // A key that is absent leaves its value empty, so the report can say "nothing" instead of 0.
    if (prefs->HasKey(keys.coins)) stored.coins = prefs->GetFloat(keys.coins);
    if (prefs->HasKey(keys.gems)) stored.gems = prefs->GetFloat(keys.gems);
    if (prefs->HasKey(keys.progression)) stored.progression = prefs->GetInt(keys.progression);
  }
  const SoakReport report = CheckSoak(trace, keys, stored, options.levels);
  for (const auto& problem : report.problems) std::fprintf(stderr, "vimmo: soak: %s\n", problem.c_str());
  // Pushes the problems out before the summary goes to the other stream, which keeps them in order
  // when both share a terminal.
  std::fflush(stderr);
  std::printf("%s\n", report.Summary().c_str());
  return report.Passed() ? 0 : 1;
}

}  // namespace app
