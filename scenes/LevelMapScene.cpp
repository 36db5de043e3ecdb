#include "scenes/GameScenes.h"
#include "meta/CurrencySystem.h"
#include "scenes/SharedSceneParts.h"
#include "services/audio/AudioSystem.h"
#include "services/haptics/HapticSystem.h"
#include "scenes/UiFactory.h"

namespace scenes {

engine::Status BuildLevelMapScene(engine::World& world, const GameContent& content) {
  engine::Object& canvas = MakeCanvas(world, "MapCanvas");
  MakePanel(world, canvas, "MapBackground", {0.45f, 0.75f, 0.95f, 1.0f});
  MakeLabel(world, canvas, "MapTitle", "Level map", {0.5f, 0.08f}, {600, 80}, 48.0f);
  // No state machine here: the map initialises its systems itself.
  const SoundAndSettings s = MakeSoundAndSettings(world, content);
  s.audio->Initialize(content.gameData.GameName());
  s.haptics->Initialize(content.gameData.GameName());
  MakeCurrency(world, canvas).Initialize(content.gameData.GameName());
  MakeSettingsButton(world, canvas);
  return engine::Status::Ok();
}

}  // namespace scenes
