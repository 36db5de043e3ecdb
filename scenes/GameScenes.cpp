/*
 * Reads the game's data files into one GameContent and registers the scene builders with the
 * world. Each builder holds the shared pointer, so the content outlives this call and the scenes
 * all read the same copy. Loading comes entirely before registration and stops at the first
 * failure, so a bad file leaves no scene registered. A scene's objects are made only when the
 * world runs its builder.
 */
#include "scenes/GameScenes.h"

#include <memory>

#include "engine/services/audio/ClipLibrary.h"
#include "hole/food/BonusModels.h"
#include "services/audio/GameSounds.h"

namespace scenes {

engine::Status RegisterGameScenes(engine::World& world, const std::string& assetsDir) {
  auto content = std::make_shared<GameContent>();
  content->assetsDir = assetsDir;
  if (auto st = Taloro::Components::Progression::GameData::Load(assetsDir + "/game_data.json", content->gameData); !st)
    return st;
  // Worlds without the installed sound services (tests) still get the game's clips.
  engine::ClipLibrary fallback;
  const engine::ClipLibrary* clips = world.Find<engine::ClipLibrary>();
  if (!clips) {
    game_sounds::AddGameSounds(fallback);
    clips = &fallback;
  }
  // By now clips points at a real library, either the world's own or the local one filled above,
  // so it can be dereferenced.
  if (auto st =
          Taloro::Managers::AudioSystem::SoundCatalog::Load(assetsDir + "/audio/sounds.json", *clips, content->sounds);
      !st)
    return st;
  if (auto st = CollectableCatalog::Load(assetsDir + "/food/kinds.json", content->catalog); !st) return st;
  finishing::AddBonusGameModels(content->catalog);
  if (auto st = LevelMapAsset::Load(assetsDir + "/map/level_map.json", content->map); !st) return st;
  // The default skin and pet ids come from the game data, so game_data.json has to be loaded
  // before the skins.
  if (auto st = SkinCatalog::Load(assetsDir + "/skins/skins.json", content->gameData.DefaultSkinID(),
                                  content->gameData.DefaultPetID(), content->skins);
      !st)
    return st;
  if (auto st = FortuneWheelData::Load(assetsDir + "/wheel/fortune_wheel.json", content->wheel); !st) return st;
  if (auto st = PollSystemData::Load(assetsDir + "/polls/poll.json", content->poll); !st) return st;
  world.RegisterScene(kEntryScene, [content](engine::World& w) { return BuildEntryScene(w, *content); });
  world.RegisterScene(kLevelMapScene, [content](engine::World& w) { return BuildLevelMapScene(w, *content); });
  world.RegisterScene(kPlayerStagingScene,
                      [content](engine::World& w) { return BuildPlayerStagingScene(w, *content); });
  world.RegisterScene(kComponentStagingScene,
                      [content](engine::World& w) { return BuildComponentStagingScene(w, *content); });
  world.RegisterScene(kStackStagingScene, [content](engine::World& w) { return BuildStackStagingScene(w, *content); });
  world.RegisterScene(kFoodStagingScene, [content](engine::World& w) { return BuildFoodStagingScene(w, *content); });
  const auto& data = content->gameData;
  // Level numbers start at 1 and include the maximum: with 3 levels the names end in 1, 2 and 3,
  // and with 0 no level is registered. The number is captured by value because the builder runs
  // after the loop variable is gone.
  for (int n = 1; n <= data.MaxAvailableLevels(); ++n)
    world.RegisterScene(data.GameLevelPrefix() + std::to_string(n),
                        [content, n](engine::World& w) { return BuildLevelScene(w, *content, n); });
  return engine::Status::Ok();
}

}  // namespace scenes
