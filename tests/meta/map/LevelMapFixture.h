#pragma once
// A map scene in miniature: a level progression, a currency, a coin fly-in, a reward popup
// opener and a LevelMap over block templates of plain slots.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "finishing/coins/CoinAnimationController.h"
#include "flow/progression/LevelProgression.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/map/LevelMap.h"
#include "meta/map/LevelMapBuilder.h"
#include "meta/map/LevelMapTemplates.h"
#include "tests/support/WorldFixture.h"

namespace map_test {

using Taloro::Components::Progression::GameData;
using Taloro::Components::Progression::LevelProgression;
using Taloro::CurrencySystem::CurrencySystem;

inline GameData TestGameData() { return GameData("Level", "Vimmo", "pet", "skin", 3, 30); }

/// Entries for levels 1..count paying 100 × level coins and, every third level, 3 gems.
inline std::vector<LevelMapData> Entries(int count) {
  std::vector<LevelMapData> out;
  for (int i = 1; i <= count; ++i) out.push_back({i, 100 * i, i % 3 == 0 ? 3 : 0, ""});
  return out;
}

class LevelMapFixture : public testing_support::WorldFixture {
 protected:
  static constexpr float kSegmentHeight = 1000.0f;

  void SetProgression(int p) { Prefs().SetInt("VimmoTAL", p); }

  /// Builds the scene; blockSlots gives each block template's slot count in sequence order.
  LevelMap& Build(std::vector<LevelMapData> entries, int itemsPerSegment, const std::vector<int>& blockSlots) {
    return world.Build([&]() -> LevelMap& {
      auto& progressionObj = world.CreateObject("Progression");
      auto& progression = progressionObj.AddComponent<LevelProgression>();
      progression._currentData = TestGameData();

      auto& currency = world.CreateObject("Currency").AddComponent<CurrencySystem>();
      coins = &world.CreateObject("Coins").AddComponent<CoinAnimationController>();

      auto& root = world.CreateObject("MapRoot").AddComponent<engine::UiRect>();
      auto& scroll = world.CreateObject("Scroll").AddComponent<engine::ScrollView>();
      auto& opener = world.CreateObject("RewardOpener").AddComponent<engine::PopupOpener>();
      opener.popupTemplate = MapRewardPopupTemplate();

      auto& map = world.CreateObject("Map").AddComponent<LevelMap>();
      map._scrollRect = engine::RefOf(&scroll);
      for (int slots : blockSlots) map._levelSegmentSequence.push_back(LevelSegmentTemplate(slots, kSegmentHeight));
      map._levelMapData = std::move(entries);
      map._segmentRoot = engine::RefOf(&root);
      map._itemsPerSegment = itemsPerSegment;
      map._currencySystem = engine::RefOf(&currency);
      map._rewardPopup = engine::RefOf(&opener);
      map._gameData = TestGameData();
      map._segmentHeight = kSegmentHeight;
      return map;
    });
  }

  /// The slots in map order: blocks as the map fills them, each block's slots in order.
  static std::vector<LevelMapItem*> Slots(const LevelMap& map) {
    std::vector<LevelMapItem*> out;
    for (const auto& segment : map.CreatedSegments())
      for (const auto& slot : segment->AvailableSlots) out.push_back(slot.Get());
    return out;
  }

  static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }

  int Counter() { return Prefs().GetInt("VimmoALFM", 0); }

  CoinAnimationController* coins = nullptr;
};

}  // namespace map_test
