/*
 * Creates the map's scene objects under the canvas and wires them into a LevelMap, which builds
 * the blocks itself when its Start runs. The root of the blocks is a child of the scroll view,
 * while the popup opener and the map sit directly under the canvas.
 */
#include "meta/map/LevelMapBuilder.h"

#include "engine/ui/Popup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "meta/map/LevelMapTemplates.h"

LevelMap& MakeLevelMap(engine::World& world, engine::Object& canvas, const LevelMapAsset& content,
                       const Taloro::Components::Progression::GameData& gameData,
                       Taloro::CurrencySystem::CurrencySystem& currency, float segmentHeight) {
  engine::Object& scrollObj = world.CreateObject("MapScroll", &canvas.GetTransform());
  scrollObj.AddComponent<engine::UiRect>().Stretch();
  auto& scroll = scrollObj.AddComponent<engine::ScrollView>();

  engine::Object& rootObj = world.CreateObject("MapSegments", &scrollObj.GetTransform());
  // The height starts at 0; GenerateMap sets it from the number of blocks it really builds.
  auto& root = rootObj.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, {600.0f, 0.0f});

  engine::Object& openerObj = world.CreateObject("MapRewardOpener", &canvas.GetTransform());
  auto& opener = openerObj.AddComponent<engine::PopupOpener>();
  opener.popupTemplate = MapRewardPopupTemplate();
  opener.parent = canvas.SelfRef();

  auto& map = world.CreateObject("LevelMap", &canvas.GetTransform()).AddComponent<LevelMap>();
  map._scrollRect = engine::RefOf(&scroll);
  // One template per slot count, in the same order: the map skips far blocks only while both lists
  // have equal length. The index mirrors the scenery on odd blocks.
  for (std::size_t i = 0; i < content.SegmentSlots.size(); ++i)
    map._levelSegmentSequence.push_back(
        LevelSegmentTemplate(content.SegmentSlots[i], segmentHeight, static_cast<int>(i)));
  map._segmentSlotCounts = content.SegmentSlots;
  map._levelMapData = content.Entries;
  map._segmentRoot = engine::RefOf(&root);
  map._itemsPerSegment = content.ItemsPerSegment;
  map._currencySystem = engine::RefOf(&currency);
  map._rewardPopup = engine::RefOf(&opener);
  map._gameData = gameData;
  map._segmentHeight = segmentHeight;
  // A first value, such as 3 blocks * 1800 = 5400; GenerateMap replaces it with the built height
  // plus kBottomPadding.
  scroll.contentHeight = segmentHeight * static_cast<float>(content.SegmentCount());
  return map;
}
