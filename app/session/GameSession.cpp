#include "app/session/GameSession.h"

#include "app/session/ServiceSetup.h"

#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/core/DataDir.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "flow/level/GameController.h"
#include "flow/progression/EntryInitialization.h"
#include "flow/progression/LevelProgression.h"
#include "scenes/ContentCheck.h"
#include "scenes/GameScenes.h"

namespace app {

namespace {
// The data directory under $XDG_DATA_HOME (or ~/.local/share) when --data-dir is not given.
constexpr const char* kDataDirName = "vimmo-hole";
}  // namespace

engine::Status GameSession::Open(const Options& options) {
  engine::World& world = *_world;
  // Information lines go to the trace; the console shows what needs attention.
  world.GetLog().SetEcho(true, engine::LogLevel::Warning);
  world.GetLog().SetCapture(false);
  world.Rng().Seed(options.seed);
  world.SetDevMode(options.dev);

  if (!options.tracePath.empty())
    if (auto st = world.GetTrace().Open(options.tracePath); !st) return st;

  // Every content file is read and checked before anything is written: a bad one stops the
  // start with its name and field, not a level later.
  _assetsDir = options.assetsDir.empty() ? std::string(VIMMO_ASSETS_DIR) : options.assetsDir;
  if (auto st = scenes::CheckContent(_assetsDir); !st) return st;

  _dataDir = options.dataDir.empty() ? engine::DefaultDataDir(kDataDirName) : options.dataDir;
  if (auto st = engine::EnsureDir(_dataDir); !st) return st;
  world.SetPreferences(engine::SqlitePreferenceStore::Open(_dataDir + "/preferences.sqlite", world.GetLog()));
  world.SetAnalytics(std::make_unique<engine::JsonLinesAnalytics>(_dataDir, world.GetLog()));

  if (auto st = InstallServices(world, options, _dataDir, _assetsDir); !st) return st;
  return scenes::RegisterGameScenes(world, _assetsDir);
}

engine::Status GameSession::Begin(const Options& options) {
  // A staging scene opens alone: without the entry scene there is no level progression, so
  // its Space shortcut stays out of the shot, while the scene's own keys and the debug window
  // (development tools, which staging scenes have) are live.
  if (!options.scene.empty()) {
    if (options.scene != scenes::kPlayerStagingScene && options.scene != scenes::kStackStagingScene &&
        options.scene != scenes::kComponentStagingScene && options.scene != scenes::kFoodStagingScene)
      return engine::Status::Fail(
          "--scene " + options.scene +
          ": no such staging scene (StagingPlayers, StagingComponents, StagingStack, StagingFood)");
    _world->SetDevMode(true);
    return _world->LoadSceneNow(options.scene);
  }
  if (auto st = _world->LoadSceneNow(scenes::kEntryScene); !st) return st;
  if (!options.level) return engine::Status::Ok();
  // Straight into a level: the entry scene's survivors stay, its map load does not happen.
  using Taloro::Components::Progression::LevelProgression;
  auto* progression = LevelProgression::Current.Get();
  if (!progression) return engine::Status::Fail("the entry scene holds no LevelProgression");
  const int maxLevels = progression->Data().MaxAvailableLevels();
  if (*options.level > maxLevels)
    return engine::Status::Fail("--level " + std::to_string(*options.level) + ": the game has levels 1 to " +
                                std::to_string(maxLevels));
  for (auto* entry : _world->FindAll<EntryInitialization>(true)) _world->Destroy(*entry);
  // Loaded at once, so a bad level file ends the start with its message.
  const std::string scene = progression->Data().GameLevelPrefix() + std::to_string(*options.level);
  if (auto st = _world->LoadSceneNow(scene); !st) return engine::Status::Fail(scene + ": " + st.error());
  if (auto* controller = _world->FindFirst<GameController>())
    controller->SetCanUnlockLevel(false, *options.level, false);
  return engine::Status::Ok();
}

}  // namespace app
