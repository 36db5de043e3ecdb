#include "engine/ui/UiLayout.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/map/LevelMapBuilder.h"
#include "scenes/GameScenes.h"
#include "scenes/PollParts.h"
#include "scenes/SettingsPopup.h"
#include "scenes/SharedSceneParts.h"
#include "scenes/UiFactory.h"
#include "services/audio/AudioSystem.h"
#include "services/haptics/HapticSystem.h"

namespace scenes {

engine::Status BuildLevelMapScene(engine::World& world, const GameContent& content) {
  engine::Object& canvas = MakeCanvas(world, "MapCanvas");
  MakePanel(world, canvas, "MapBackground", {0.45f, 0.75f, 0.95f, 1.0f});
  // No state machine here: the map initialises its systems itself (the level map its currency).
  const SoundAndSettings s = MakeSoundAndSettings(world, content);
  s.audio->Initialize(content.gameData.GameName());
  s.haptics->Initialize(content.gameData.GameName());
  engine::Object& mapLayer = world.CreateObject("MapLayer", &canvas.GetTransform());
  mapLayer.AddComponent<engine::UiRect>().Stretch();
  engine::Object& topBar = world.CreateObject("TopBar", &canvas.GetTransform());
  topBar.AddComponent<engine::UiRect>().Stretch();
  // A band behind the balances and the title, so the path scrolls away beneath them.
  // It takes presses, so a slot scrolled beneath it cannot be tapped through it.
  // A share of the screen's height, as the balances, the title and the settings button above
  // it are placed: on a screen held upright it still holds them.
  engine::Object& band = MakePanel(world, topBar, "TopBand", {0.3f, 0.55f, 0.85f, 1.0f}, false);
  auto& bandRect = *band.GetComponent<engine::UiRect>();
  bandRect.anchorMin = {0.0f, 0.0f};
  bandRect.anchorMax = {1.0f, 0.15f};
  bandRect.pivot = {0.5f, 0.0f};
  bandRect.sizeDelta = glm::vec2(0.0f);
  bandRect.anchoredPosition = glm::vec2(0.0f);
  band.GetComponent<engine::Image>()->raycastTarget = true;
  auto& currency = MakeCurrency(world, topBar);
  LevelMap& map = MakeLevelMap(world, mapLayer, content.map, content.gameData, currency);
  // The band is a share of the screen's height: its height on the screen the map scrolls for.
  map._viewTopInset = band.GetComponent<engine::UiRect>()->Resolve(engine::kUiReferenceResolution).Size().y;
  auto& coins = MakeCoinFlyIn(world, content, canvas, canvas);
  BuildPoll(world, content, topBar, coins);
  MakeSettingsButton(world, topBar);
  MakeLabel(world, topBar, "MapTitle", "Level map", {0.5f, 0.06f}, {600, 80}, 48.0f);
  return engine::Status::Ok();
}

}  // namespace scenes
