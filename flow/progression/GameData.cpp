#include "flow/progression/GameData.h"

#include "engine/assets/JsonAsset.h"

namespace Taloro::Components::Progression {

engine::Status GameData::Load(const std::string& path, GameData& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": the game data must be a JSON object");
  engine::JsonFields f(path, j);
  GameData d;
  for (auto st : {f.String("GameLevelPrefix", d._gameLevelPrefix), f.String("GameName", d._gameName),
                  f.String("DefaultPetID", d._defaultPetID), f.String("DefaultSkinID", d._defaultSkinID),
                  f.Int("TutorialLevels", d._tutorialLevels), f.Int("MaxAvailableLevels", d._maxAvailableLevels)})
    if (!st) return st;
  // A pool refill needs at least one level in its range.
  if (d._maxAvailableLevels < 2) return f.Fail("MaxAvailableLevels", "must be at least 2");
  // One scene is registered per level and each has its own file: a huge count hangs start-up.
  if (d._maxAvailableLevels > kMaxLevelScenes)
    return f.Fail("MaxAvailableLevels", "must be at most " + std::to_string(kMaxLevelScenes));
  if (d._tutorialLevels < 1 || d._tutorialLevels > d._maxAvailableLevels)
    return f.Fail("TutorialLevels", "must lie between 1 and MaxAvailableLevels");
  out = std::move(d);
  return engine::Status::Ok();
}

}  // namespace Taloro::Components::Progression
