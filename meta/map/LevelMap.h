#pragma once
// The map scene's path of level slots: builds the blocks from their templates, fills each
// slot from its entry and the player's progression level, scrolls to the current slot,
// opens a tapped level and pays the current slot's reward when the player comes back.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "flow/progression/GameData.h"
#include "flow/progression/LevelContextReceiver.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/map/LevelMapData.h"
#include "meta/map/LevelMapItem.h"
#include "meta/map/LevelSegment.h"

class CoinAnimationController;

class LevelMap : public engine::Component, public Taloro::Components::Progression::ILevelContextReceiver {
 public:
  /// What a tap on a slot asks the level progression to load.
  struct LevelRequest {
    int level = 0;
    bool canUnlockLevel = false;
    bool hasReward = false;
  };

  /// Scroll offset that keeps the current slot a little below the top edge.
  static constexpr float kScrollMargin = 0.04f;
  /// Where the current slot's centre sits when the map opens: a share of the view's height
  /// from its top (the middle: the won slot below it and the next one above it show whole).
  static constexpr float kCurrentSlotAt = 0.5f;
  /// Pixels of scrolled space below the blocks.
  static constexpr float kBottomPadding = 60.0f;
  /// The normalized vertical position for a slot at y in a root of height H; a root
  /// without height scrolls to the top.
  static float StartingScrollPosition(float y, float rootHeight);

  void Start() override;

  /// Called by the level progression once this scene has loaded.
  void AssignReward(int level, bool hasReward);
  void ReceiveLevelContext(bool, int level, bool hasReward) override { AssignReward(level, hasReward); }

  void GenerateMap();
  void OnSlotClicked(LevelMapItem& slot);
  LevelRequest RequestFor(int mapIndex) const;
  /// The entry is the current level's and pays something.
  bool HasReward(int mapIndex) const;

  const std::vector<engine::Ref<LevelSegment>>& CreatedSegments() const { return _createdSegments; }
  const engine::Ref<LevelMapItem>& LastUnlockedItem() const { return _lastUnlockedItem; }
  int LastUnlockedLevel() const { return _lastUnlockedLevel; }

  // Editor data.
  engine::Ref<engine::ScrollView> _scrollRect;
  std::vector<engine::Template> _levelSegmentSequence;
  std::vector<LevelMapData> _levelMapData;
  engine::Ref<engine::UiRect> _segmentRoot;
  int _itemsPerSegment = 10;
  /// Slots each block template holds, in the order of _levelSegmentSequence, when known: the
  /// map then leaves out the blocks more than kSlotsKeptBehind slots behind the current one,
  /// so it stays the same size however far the player has come. Empty: every block is built.
  std::vector<int> _segmentSlotCounts;
  static constexpr int kSlotsKeptBehind = 30;
  engine::Ref<Taloro::CurrencySystem::CurrencySystem> _currencySystem;
  engine::Ref<engine::PopupOpener> _rewardPopup;
  int _demoScrollPosition = 0;
  Taloro::Components::Progression::GameData _gameData;
  /// Pixels between the tops of two blocks; blocks stack downwards from the root's top,
  /// the one created first at the top. 0 leaves the templates where they are.
  float _segmentHeight = 0.0f;

 private:
  engine::Sequence AdjustStartingScroll();
  /// Adds entries by rule, and blocks like the last, so the current slot and the block after
  /// it are on the map however far the player has come.
  void ExtendPastAuthored();
  std::string CounterKey() const { return _gameData.GameName() + "ALFM"; }

  std::vector<engine::Ref<LevelSegment>> _createdSegments;
  engine::Ref<LevelMapItem> _lastUnlockedItem;
  int _lastUnlockedLevel = 1;
  engine::Ref<CoinAnimationController> _coinController;
};
