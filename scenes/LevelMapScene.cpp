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
#include "services/polls/PollSystem.h"

namespace scenes {

namespace {

// The header's height in interface pixels: the same on every screen, so on a screen held
// upright it stays a band at the top rather than a share of the height.
constexpr float kHeaderHeight = 100.0f;

// Pinned to the parent's top-right corner, `fromRight` pixels in from its right edge.
void PinTopRight(engine::Object& o, glm::vec2 size, float fromRight, float fromTop) {
  o.GetComponent<engine::UiRect>()->Place({1.0f, 0.0f}, size, {-fromRight, fromTop});
}

}  // namespace

engine::Status BuildLevelMapScene(engine::World& world, const GameContent& content) {
  engine::Object& canvas = MakeCanvas(world, "MapCanvas");
  MakePanel(world, canvas, "MapBackground", {0.55f, 0.8f, 0.42f, 1.0f});  // a meadow the path crosses
  // No state machine here: the map initialises its systems itself (the level map its currency).
  const SoundAndSettings s = MakeSoundAndSettings(world, content);
  s.audio->Initialize(content.gameData.GameName());
  s.haptics->Initialize(content.gameData.GameName());
  // The path scrolls in the space below the header, so the header never hides a slot.
  engine::Object& mapLayer = world.CreateObject("MapLayer", &canvas.GetTransform());
  auto& mapRect = mapLayer.AddComponent<engine::UiRect>().Stretch();
  mapRect.sizeDelta = {0.0f, -kHeaderHeight};
  mapRect.anchoredPosition = {0.0f, kHeaderHeight * 0.5f};
  // An opaque band across the top holding the balances, the title, the poll and the settings.
  engine::Object& header = MakePanel(world, canvas, "MapHeader", {0.24f, 0.47f, 0.82f, 1.0f}, false);
  auto& headerRect = *header.GetComponent<engine::UiRect>();
  headerRect.anchorMin = {0.0f, 0.0f};
  headerRect.anchorMax = {1.0f, 0.0f};
  headerRect.pivot = {0.5f, 0.0f};
  headerRect.sizeDelta = {0.0f, kHeaderHeight};
  header.GetComponent<engine::Image>()->raycastTarget = true;
  auto& currency = MakeCurrency(world, header);
  // The balances (each an amount with its icon) sit in the header's height, whatever the
  // screen's, side by side from its left edge.
  float left = 24.0f;
  for (const auto* titles : {&currency._currencyTitles, &currency._premiumCurrencyTitles})
    for (const auto& title : *titles) {
      engine::Transform* amount = title ? title->GetTransform().Parent() : nullptr;
      auto* rect = amount ? amount->GetObject().GetComponent<engine::UiRect>() : nullptr;
      if (!rect) continue;
      rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.5f};
      rect->anchoredPosition = {left, 0.0f};
      left += rect->sizeDelta.x + 16.0f;
    }
  LevelMap& map = MakeLevelMap(world, mapLayer, content.map, content.gameData, currency);
  // Popups opened by the map cover the whole screen, header included: they go on a layer
  // drawn after it.
  engine::Object& popups = world.CreateObject("MapPopups", &canvas.GetTransform());
  popups.AddComponent<engine::UiRect>().Stretch();
  if (map._rewardPopup) map._rewardPopup->parent = popups.SelfRef();
  // The fly-in aims at the balances by offsets on a screen of the reference size; on a frame of
  // that size pinned to the top, as the header is, its aim holds on an upright screen too.
  engine::Object& flyInFrame = world.CreateObject("CoinFlyInFrame", &canvas.GetTransform());
  flyInFrame.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, engine::kUiReferenceResolution);
  auto& coins = MakeCoinFlyIn(world, content, flyInFrame, canvas);
  PollSystem& poll = BuildPoll(world, content, header, coins);
  if (poll._pollButton) PinTopRight(*poll._pollButton, {150, 64}, 210.0f, 18.0f);  // left of the settings
  MakeSettingsButton(world, header);
  MakeLabel(world, header, "MapTitle", "Level map", {0.5f, 0.5f}, {400, 80}, 48.0f);
  return engine::Status::Ok();
}

}  // namespace scenes
