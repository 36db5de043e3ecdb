/*
 * Prepares the world for a game and then loads its entry scene. Open has to succeed before Begin,
 * since Begin loads a scene and Open is where the game's scenes are registered.
 */
#include "app/GameSession.h"

#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/core/DataDir.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "scenes/GameScenes.h"

namespace app {

engine::Status GameSession::Open(const Options& options) {
  engine::World& world = *_world;
  world.GetLog().SetEcho(true);
  world.GetLog().SetCapture(false);
  world.Rng().Seed(options.seed);

  if (!options.tracePath.empty())
    if (auto st = world.GetTrace().Open(options.tracePath); !st) return st;

  _dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  // The folder has to exist first: the preference store and the analytics are both given places in
  // it. A failure here returns before either is created.
  if (auto st = engine::EnsureDir(_dataDir); !st) return st;
  world.SetPreferences(engine::SqlitePreferenceStore::Open(_dataDir + "/preferences.sqlite", world.GetLog()));
  world.SetAnalytics(std::make_unique<engine::JsonLinesAnalytics>(_dataDir, world.GetLog()));

  _assetsDir = options.assetsDir.empty() ? std::string(VIMMO_ASSETS_DIR) : options.assetsDir;
  return scenes::RegisterGameScenes(world, _assetsDir);
}

engine::Status GameSession::Begin(const Options& /*options*/) {
  return _world->LoadSceneNow(scenes::kEntryScene);
}

}  // namespace app
