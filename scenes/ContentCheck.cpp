/*
 * Runs the game's loaders one after another and keeps their results in locals that are dropped on
 * return, so the Status is what the caller gets. The first failure ends the check and comes back
 * unchanged; files after it are not read. The game data and the catalog come before the levels,
 * which depend on both.
 */
#include "scenes/ContentCheck.h"

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/services/ads/SimulatedAdConfig.h"
#include "hole/food/BonusModels.h"
#include "hole/food/LevelLayout.h"
#include "meta/upgrades/UpgradeAssets.h"
#include "scenes/GameScenes.h"
#include "services/ads/AdsManagerData.h"

namespace scenes {

engine::Status CheckContent(const std::string& assetsDir) {
  // Registering the scenes reads what every scene shares (game data, sounds, food kinds,
  // map, skins, wheel, polls); the rest is read only when a scene is built.
  engine::World scratch;
  if (auto st = RegisterGameScenes(scratch, assetsDir); !st) return st;
  GameContent content;
  content.assetsDir = assetsDir;
  if (auto st = Taloro::Components::Progression::GameData::Load(assetsDir + "/game_data.json", content.gameData); !st)
    return st;
  if (auto st = CollectableCatalog::Load(assetsDir + "/food/kinds.json", content.catalog); !st) return st;
  // Added before the level loop, because each layout is loaded against this catalog.
  finishing::AddBonusGameModels(content.catalog);
  std::vector<std::shared_ptr<const Taloro::UpgradeSystem::Upgrade>> upgrades;
  if (auto st = Taloro::UpgradeSystem::LoadUpgradeAssets(assetsDir + "/upgrades", upgrades); !st) return st;
  AdsManagerData ads;
  if (auto st = AdsManagerData::Load(assetsDir + "/ads/ads_data.json", ads); !st) return st;
  engine::SimulatedAdConfig network;
  if (auto st = engine::LoadSimulatedAdConfig(assetsDir + "/ads/simulated_network.json", network); !st) return st;
  // Levels count from 1 and the last is included: a maximum of 3 loads 1, 2 and 3, and a maximum
  // of 0 loads none.
  for (int n = 1; n <= content.gameData.MaxAvailableLevels(); ++n) {
    LevelLayout layout;
    if (auto st = LevelLayout::Load(content.LevelFile(n), content.catalog, layout); !st) return st;
  }
  return engine::Status::Ok();
}

}  // namespace scenes
