#pragma once
// Registers every scene of the game with the world: the entry scene, "LevelMap" and the
// level scenes named from the game data's prefix and number.
#include <string>

#include "engine/core/Status.h"
#include "engine/scene/World.h"
#include "flow/progression/GameData.h"
#include "hole/food/CollectableData.h"
#include "meta/map/LevelMapAsset.h"
#include "meta/skins/SkinCatalog.h"
#include "meta/wheel/FortuneWheelData.h"
#include "services/audio/SoundCatalog.h"
#include "services/polls/PollSystemData.h"

namespace scenes {

inline constexpr const char* kEntryScene = "Entry";
inline constexpr const char* kLevelMapScene = "LevelMap";
// Staging scenes: the library's pieces that no level uses, opened with --scene.
inline constexpr const char* kPlayerStagingScene = "StagingPlayers";
inline constexpr const char* kStackStagingScene = "StagingStack";
inline constexpr const char* kComponentStagingScene = "StagingComponents";
inline constexpr const char* kFoodStagingScene = "StagingFood";

struct GameContent {
  std::string assetsDir;
  Taloro::Components::Progression::GameData gameData;
  Taloro::Managers::AudioSystem::SoundCatalog sounds;
  CollectableCatalog catalog;
  LevelMapAsset map;
  SkinCatalog skins;
  FortuneWheelData wheel;
  PollSystemData poll;
  std::string LevelFile(int levelNumber) const {
    return assetsDir + "/levels/level_" + std::to_string(levelNumber) + ".json";
  }
};

/// Reads the game data from assetsDir and registers the scenes; fails naming the bad file.
engine::Status RegisterGameScenes(engine::World& world, const std::string& assetsDir);

engine::Status BuildEntryScene(engine::World& world, const GameContent& content);
engine::Status BuildLevelMapScene(engine::World& world, const GameContent& content);
engine::Status BuildLevelScene(engine::World& world, const GameContent& content, int levelNumber);
engine::Status BuildPlayerStagingScene(engine::World& world, const GameContent& content);
engine::Status BuildStackStagingScene(engine::World& world, const GameContent& content);
engine::Status BuildComponentStagingScene(engine::World& world, const GameContent& content);
engine::Status BuildFoodStagingScene(engine::World& world, const GameContent& content);

}  // namespace scenes
