#include "scenes/GameScenes.h"
#include "scenes/UiFactory.h"

namespace scenes {

engine::Status BuildLevelMapScene(engine::World& world, const GameContent& /*content*/) {
  engine::Object& canvas = MakeCanvas(world, "MapCanvas");
  MakePanel(world, canvas, "MapBackground", {0.45f, 0.75f, 0.95f, 1.0f});
  MakeLabel(world, canvas, "MapTitle", "Level map", {0.5f, 0.08f}, {600, 80}, 48.0f);
  return engine::Status::Ok();
}

}  // namespace scenes
