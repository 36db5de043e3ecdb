/*
 * Builds map scenes and checks how LevelMap fills its slots, answers taps, pays rewards and picks
 * its scroll position. A stored progression of p makes slot p - 1 the current one: slots before it
 * are finished, slots after it are locked. A test stores the progression before building, then
 * runs a frame so that the map is filled before its slots are read. Taps lead to a level request
 * and a scene load, while AssignReward pays into the currency and opens the popup. The later tests
 * cover levels past the authored entries and the shipped map.
 */
#include <algorithm>
#include <array>
#include <optional>

#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"
#include "meta/map/LevelMap.h"
#include "meta/map/LevelMapExtension.h"
#include "meta/map/LevelMapItem.h"
#include "meta/map/MapRewardPopup.h"
#include "tests/meta/map/LevelMapFixture.h"

namespace map_test {
namespace {

class LevelMapTest : public LevelMapFixture {};

TEST_F(LevelMapTest, FreshInstallMakesSlotZeroCurrentAndLocksTheRest) {
  SetProgression(1);
  LevelMap& map = Build(Entries(25), 10, {10, 10, 10});
  Frames(1);

  const auto slots = Slots(map);
  // Three blocks of ten slots for 25 entries: the last five slots have no entry, so the loop stops
  // at 25.
  ASSERT_EQ(slots.size(), 30u);
  for (int k = 0; k < 25; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(slots[k]->MapIndex(), k);
    EXPECT_EQ(slots[k]->IsLocked(), k >= 1);
    EXPECT_EQ(Shown(slots[k]->_lockObj), k >= 1);
    EXPECT_EQ(Shown(slots[k]->_selectedObj), k == 0);
    EXPECT_EQ(slots[k]->_levelTitle->Text(), std::to_string(k + 1));
    EXPECT_EQ(slots[k]->_mainImage->sprite, k >= 1 ? slots[k]->_lockedIcon : slots[k]->_normalIcon);
    // No finished slot: every filled slot shows its coins.
    EXPECT_TRUE(Shown(slots[k]->_goldRewardObj));
    // From the tenth slot on the reward is 1000 or more and its text is shortened, so the plain
    // number is compared for the first nine.
    if (k < 9) {
      EXPECT_EQ(slots[k]->_goldRewardTitle->Text(), std::to_string(100 * (k + 1)));
    }
  }
}

TEST_F(LevelMapTest, BlockCreatedLastHoldsTheFirstSlotsAndSpareSlotsAreHidden) {
  SetProgression(1);
  LevelMap& map = Build(Entries(25), 10, {10, 10, 10, 10});
  Frames(1);

  // 25 entries at 10 per block: 3 blocks, although a fourth template exists.
  ASSERT_EQ(map.CreatedSegments().size(), 3u);
  // The list runs against the order of creation, so walking it from the front gives the slots in
  // level order. Entries 0 to 9 are in the front block and 20 to 24 in the back one.
  const auto& last = map.CreatedSegments().front();  // reversed: the block created last
  const auto& first = map.CreatedSegments().back();
  EXPECT_EQ(last->AvailableSlots[0]->MapIndex(), 0);
  EXPECT_EQ(last->AvailableSlots[9]->MapIndex(), 9);
  // The block created last sits lowest on the map (blocks stack downwards in creation order).
  EXPECT_LT(last->GetTransform().LocalPosition().y, first->GetTransform().LocalPosition().y);
  // Entries 20 to 24 take the first five slots of this block; the other five have no entry and are
  // switched off.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(first->AvailableSlots[i]->GetObject().ActiveSelf(), i < 5) << i;
  EXPECT_EQ(first->AvailableSlots[4]->MapIndex(), 24);
}

TEST_F(LevelMapTest, ShortBlockTemplateLeavesTheLastEntriesWithoutSlot) {
  SetProgression(1);
  // The second template is created last, so it takes entries 0 to 9. The block with six slots
  // takes 10 to 15, and entries 16 to 19 find no slot.
  LevelMap& map = Build(Entries(20), 10, {6, 10});
  Frames(1);
  const auto slots = Slots(map);
  ASSERT_EQ(slots.size(), 16u);
  EXPECT_EQ(slots.back()->MapIndex(), 15);
  EXPECT_TRUE(slots.back()->GetObject().ActiveSelf());
}

TEST_F(LevelMapTest, TooFewBlockTemplatesIsLoggedAndBuildsWhatThereIs) {
  SetProgression(1);
  // 25 entries at 10 per block need three blocks, but there is one template. The map reports it
  // and still builds that one block.
  LevelMap& map = Build(Entries(25), 10, {10});
  Frames(1);
  EXPECT_EQ(map.CreatedSegments().size(), 1u);
  EXPECT_TRUE(Log().Contains("need 3 block templates"));
}

TEST_F(LevelMapTest, FinishedSlotsHideTheirRewardAndTheCurrentSlotIsSelected) {
  SetProgression(4);
  LevelMap& map = Build(Entries(12), 10, {10, 10});
  Frames(1);
  const auto slots = Slots(map);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    // With a progression of 4, slots 0 to 2 are finished, slot 3 is current and slots from 4 on
    // are locked.
    const bool finished = k < 3;
    EXPECT_EQ(slots[k]->IsLocked(), k >= 4);
    EXPECT_EQ(Shown(slots[k]->_selectedObj), k == 3);
    EXPECT_EQ(Shown(slots[k]->_rewardObj), !finished);
    EXPECT_EQ(Shown(slots[k]->_goldRewardObj), !finished);
    // Entries pay gems on every third level (k = 2, 5, 8, 11).
    EXPECT_EQ(Shown(slots[k]->_gemRewardObj), !finished && (k + 1) % 3 == 0);
    EXPECT_FALSE(slots[k]->_skinRewardIcon->GetObject().ActiveSelf());
  }
}

TEST_F(LevelMapTest, RewardAmountsAreShortenedOnTheSlot) {
  SetProgression(1);
  // The same shortening applies to coins and gems: 1500 becomes 1.5K, 25340 becomes 25.3K, and 999
  // stays whole. A gem amount of 0 hides the gem part of the slot.
  std::vector<LevelMapData> entries = {{1, 1500, 999, ""}, {2, 999, 1500, ""}, {3, 25340, 0, ""}};
  LevelMap& map = Build(entries, 10, {10});
  Frames(1);
  const auto slots = Slots(map);
  EXPECT_EQ(slots[0]->_goldRewardTitle->Text(), "1.5K");
  EXPECT_EQ(slots[0]->_gemRewardTitle->Text(), "999");
  EXPECT_EQ(slots[1]->_goldRewardTitle->Text(), "999");
  EXPECT_EQ(slots[1]->_gemRewardTitle->Text(), "1.5K");
  EXPECT_EQ(slots[2]->_goldRewardTitle->Text(), "25.3K");
  EXPECT_FALSE(Shown(slots[2]->_gemRewardObj));
}

// ---- Taps --------------------------------------------------------------------------------

TEST_F(LevelMapTest, RequestsCarryUnlockAndRewardOnlyForTheCurrentSlot) {
  SetProgression(3);
  // The third entry carries level 7 on purpose: the request must take its level from the entry,
  // not from the slot's position.
  std::vector<LevelMapData> entries = {{1, 100, 0, ""}, {2, 200, 0, ""}, {7, 300, 2, ""}, {4, 0, 0, ""}};
  LevelMap& map = Build(entries, 10, {10});
  Frames(1);
  struct Case {
    int mapIndex;
    int level;
    bool canUnlock;
    bool hasReward;
  };
  // Slots 0 and 1 have coins in their entries but are already finished, so a replay asks for
  // neither an unlock nor a reward. Slot 2 is current and gets both.
  for (const Case& c : {Case{0, 1, false, false}, Case{1, 2, false, false}, Case{2, 7, true, true}}) {
    SCOPED_TRACE(c.mapIndex);
    const LevelMap::LevelRequest r = map.RequestFor(c.mapIndex);
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.canUnlockLevel, c.canUnlock);
    EXPECT_EQ(r.hasReward, c.hasReward);
  }
}

TEST_F(LevelMapTest, CurrentLevelWithoutRewardIsLoadedWithoutReward) {
  SetProgression(2);
  LevelMap& map = Build({{1, 100, 0, ""}, {2, 0, 0, ""}}, 10, {10});
  Frames(1);
  // Unlocking and reward are independent: the current slot unlocks the next level even when its
  // entry pays nothing.
  const LevelMap::LevelRequest r = map.RequestFor(1);
  EXPECT_TRUE(r.canUnlockLevel);
  EXPECT_FALSE(r.hasReward);
  // Entry 0 pays 100 coins, but its slot is finished, so there is no reward left to win.
  EXPECT_TRUE(map.HasReward(0) == false);
}

TEST_F(LevelMapTest, GemsAloneAreAReward) {
  SetProgression(1);
  LevelMap& map = Build({{1, 0, 5, ""}}, 10, {10});
  Frames(1);
  // Either amount above zero is enough; coins are not required.
  EXPECT_TRUE(map.RequestFor(0).hasReward);
}

TEST_F(LevelMapTest, EveryTapCountsAndLoadsTheSlotLevel) {
  SetProgression(3);
  bool level2Built = false;
  // Gives the load a scene to go to. Its name is the prefix from the test game data followed by
  // the level of the tapped entry.
  world.RegisterScene("Level2", [&level2Built](engine::World& w) {
    level2Built = true;
    w.CreateObject("Level2Root");
    return engine::Status::Ok();
  });
  LevelMap& map = Build(Entries(5), 10, {10});
  Frames(1);
  const auto slots = Slots(map);

  // A replay of a finished slot counts like any other tap.
  ASSERT_TRUE(slots[1]->GetObject().GetComponent<engine::Button>()->Click());
  // Checked before any time passes: the counter is raised by the tap itself, not by the finished
  // load.
  EXPECT_EQ(Counter(), 1);
  // Gives the load time to finish; after it the map scene is no longer the active one.
  Simulate(1.0);
  EXPECT_TRUE(level2Built);
  EXPECT_EQ(world.ActiveSceneName(), "Level2");
}

TEST_F(LevelMapTest, CounterAddsOnePerTapOnTopOfTheStoredValue) {
  SetProgression(3);
  Prefs().SetInt("VimmoALFM", 7);
  LevelMap& map = Build(Entries(5), 10, {10});
  Frames(1);
  const auto slots = Slots(map);
  // Slot 2 is current and slot 0 finished. Both taps fall in the same frame and both count: 7 + 2
  // = 9.
  slots[2]->OnLevelClicked();
  slots[0]->OnLevelClicked();
  EXPECT_EQ(Counter(), 9);
}

TEST_F(LevelMapTest, LockedSlotIgnoresTaps) {
  SetProgression(2);
  LevelMap& map = Build(Entries(5), 10, {10});
  Frames(1);
  const auto slots = Slots(map);
  // Calls the handler directly, past the button, so the lock has to be checked inside the handler.
  slots[3]->OnLevelClicked();
  EXPECT_EQ(Counter(), 0);
  EXPECT_FALSE(LevelProgression::Current->IsLoading());
}

// ---- Rewards -----------------------------------------------------------------------------

TEST_F(LevelMapTest, AssignRewardPaysCoinsAndGemsAndFillsThePopup) {
  SetProgression(4);
  LevelMap& map = Build(Entries(6), 10, {10});
  Frames(1);
  // Takes a level number, not a slot index. The progression already stands at 4, as it does after
  // level 3 was won, and the payment must still use the entry of level 3.
  map.AssignReward(3, true);
  Frames(1);
  auto* currency = CurrencySystem::Current.Get();
  ASSERT_NE(currency, nullptr);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 300.0f);
  EXPECT_FLOAT_EQ(currency->GetPremiumCurrencyCurrentAmount(), 3.0f);
  auto* popup = world.FindFirst<MapRewardPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_goldTitle->Text(), "300");
  EXPECT_EQ(popup->_gemsTitle->Text(), "3");
}

TEST_F(LevelMapTest, AssignRewardWithoutRewardOrForAnUnknownLevelPaysNothing) {
  SetProgression(4);
  LevelMap& map = Build(Entries(6), 10, {10});
  Frames(1);
  // Level 3 has a reward, but the flag says that none was earned. Level 42 in the next call has no
  // entry at all.
  map.AssignReward(3, false);
  map.AssignReward(42, true);
  // A popup opened by mistake gets a frame to appear before the test looks for it.
  Frames(1);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetCurrentAmount(), 0.0f);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetPremiumCurrencyCurrentAmount(), 0.0f);
  EXPECT_EQ(world.FindFirst<MapRewardPopup>(), nullptr);
}

TEST_F(LevelMapTest, DuplicateLevelIndexPaysTheFirstEntry) {
  SetProgression(1);
  // Two entries share level 5. The search stops at the first, so 111 coins and 1 gem are paid, not
  // the second entry's amounts or the sum.
  LevelMap& map = Build({{5, 111, 1, ""}, {5, 999, 9, ""}}, 10, {10});
  Frames(1);
  map.AssignReward(5, true);
  Frames(1);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetCurrentAmount(), 111.0f);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetPremiumCurrencyCurrentAmount(), 1.0f);
}

TEST_F(LevelMapTest, StartInitialisesTheMapCurrencyWithTheGamePrefix) {
  SetProgression(1);
  Prefs().SetFloat("Vimmo-crncy", 42.0f);
  // The scene builder never calls Initialize on the currency. The stored 42 can only show up if
  // the map does so when it starts, with the prefix from its game data.
  Build(Entries(3), 10, {10});
  Frames(1);
  ASSERT_TRUE(CurrencySystem::Current);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetCurrentAmount(), 42.0f);
}

TEST(MapRewardPopupTest, ZeroAmountsKeepTheTemplateText) {
  engine::World world;
  auto* popupPtr = world.Instantiate(MapRewardPopupTemplate()).GetComponent<MapRewardPopup>();
  ASSERT_NE(popupPtr, nullptr);
  auto& popup = *popupPtr;
  popup.AssignData({1, 0, 0, ""});
  EXPECT_EQ(popup._goldTitle->Text(), "0");
  EXPECT_EQ(popup._gemsTitle->Text(), "0");
  // Zero amounts are not written to the titles. A text other than "0" is needed to tell a title
  // left alone from one that was set to zero.
  popup._goldTitle->SetText("template");
  popup.AssignData({1, 0, 12, ""});
  EXPECT_EQ(popup._goldTitle->Text(), "template");
  EXPECT_EQ(popup._gemsTitle->Text(), "12");
  // Only what was paid is listed: the coin row (with its icon) goes, the gem row shows.
  EXPECT_FALSE(popup._goldTitle->GetObject().ActiveSelf());
  EXPECT_TRUE(popup._gemsTitle->GetObject().ActiveSelf());
}

// ---- Scroll ------------------------------------------------------------------------------

TEST(LevelMapScrollTest, PositionFromTheSlotHeight) {
  struct Case {
    float y, height, expected;
  };
  for (const Case& c : {Case{0.0f, 1000.0f, 0.96f}, Case{-1000.0f, 1000.0f, -0.04f}, Case{-2500.0f, 1000.0f, -0.04f},
                        Case{-500.0f, 1000.0f, 0.46f}, Case{500.0f, 1000.0f, 0.46f}, Case{-10.0f, 0.0f, 0.96f}}) {
    SCOPED_TRACE(testing::Message() << c.y << " / " << c.height);
    EXPECT_NEAR(LevelMap::StartingScrollPosition(c.y, c.height), c.expected, 1e-6f);
  }
}

TEST_F(LevelMapTest, StartingScrollShowsTheCurrentSlot) {
  SetProgression(15);
  LevelMap& map = Build(Entries(25), 10, {10, 10, 10});
  Frames(1);
  ASSERT_TRUE(map.LastUnlockedItem());
  EXPECT_EQ(map.LastUnlockedItem()->MapIndex(), 14);
  // Slot 14 is the fifth from the bottom of the middle block: 1000 + 1000 − 450 below the top
  // of a 3000 high root.
  const float y = 1000.0f + 1000.0f - 450.0f;
  EXPECT_NEAR(map._scrollRect->VerticalNormalizedPosition(), 1.0f - y / 3000.0f - 0.04f, 1e-5f);
}

// Past the authored entries the map goes on by rule: the current slot is there, loads its
// own slot number, pays the last authored block's reward raised by one block's step, and
// the next block follows it, locked.
TEST_F(LevelMapTest, APlayerPastTheAuthoredEntriesFindsTheCurrentSlotAddedByRule) {
  SetProgression(27);
  // The 20 entries fill just the two templates given, so the blocks for slots 21 to 40 have to
  // come from the map's own extension.
  LevelMap& map = Build(Entries(20), 10, {10, 10});
  Frames(1);
  const auto slots = Slots(map);
  ASSERT_EQ(slots.size(), 40u) << "the current block and the whole next one";
  ASSERT_TRUE(map.LastUnlockedItem());
  EXPECT_EQ(map.LastUnlockedItem()->MapIndex(), 26);
  // Object names count from 1, map indices from 0.
  EXPECT_EQ(map.LastUnlockedItem()->GetObject().Name(), "LevelSlot27");
  const LevelMap::LevelRequest request = map.RequestFor(26);
  EXPECT_EQ(request.level, 27);
  EXPECT_TRUE(request.canUnlockLevel);
  EXPECT_TRUE(request.hasReward);
  EXPECT_TRUE(slots[39]->GetObject().ActiveSelf());

  // Slot 27 repeats slot 17 (1700 coins, no gems) raised by its step over slot 7 (1000 coins).
  map.AssignReward(27, true);
  Frames(1);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetCurrentAmount(), 2700.0f);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetPremiumCurrencyCurrentAmount(), 0.0f);
  // Slot 28 repeats slot 18 (1800 coins, 3 gems), whose step over slot 8 is 1000 coins and 3 gems.
  map.AssignReward(28, true);
  Frames(1);
  // The second payment comes on top of the first. The gems are 3 + 3 = 6, all from slot 28.
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetCurrentAmount(), 2700.0f + 2800.0f);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetPremiumCurrencyCurrentAmount(), 6.0f);
}

TEST(LevelMapExtensionTest, EntriesContinueTheLastBlockAndItsStep) {
  const std::vector<LevelMapData> authored = {{1, 50, 0, ""}, {2, 75, 5, ""}, {3, 100, 0, ""}, {4, 125, 10, ""}};
  // Blocks of two: a new entry takes the reward one block back plus the step between the last two
  // authored blocks. Level 5 gets 100 + (100 - 50) = 150 coins, and level 6 gets 125 + 50 = 175
  // coins and 10 + 5 = 15 gems. Level 9 is three steps past level 3: 100 + 3 * 50 = 250.
  const auto entries = ExtendedMapEntries(authored, 2, 9);
  ASSERT_EQ(entries.size(), 9u);
  std::vector<std::array<int, 3>> got;
  for (const auto& e : entries) got.push_back({e.LevelIndex, e.GoldReward, e.GemReward});
  EXPECT_EQ(got, (std::vector<std::array<int, 3>>{{1, 50, 0},
                                                  {2, 75, 5},
                                                  {3, 100, 0},
                                                  {4, 125, 10},
                                                  {5, 150, 0},
                                                  {6, 175, 15},
                                                  {7, 200, 0},
                                                  {8, 225, 20},
                                                  {9, 250, 0}}));
  // The count asked for is a minimum: authored entries are never cut off to meet it.
  EXPECT_EQ(ExtendedMapEntries(authored, 2, 3).size(), 4u) << "enough entries are left alone";
  EXPECT_EQ(ExtendedMapEntries({{1, 50, 0, ""}}, 10, 3).back().GoldReward, 50) << "one block repeats without a step";
  EXPECT_TRUE(ExtendedMapEntries({}, 10, 3).empty());
  // Far on, the steps would outgrow an int: the rewards stop at the most a slot pays.
  const std::vector<LevelMapData> steep = {{1, 0, 0, ""}, {2, kMaxMapReward, kMaxMapReward / 2, ""}};
  const auto far = ExtendedMapEntries(steep, 1, 5000);
  EXPECT_EQ(far[2].GemReward, kMaxMapReward);
  EXPECT_EQ(far.back().GoldReward, kMaxMapReward);
  EXPECT_EQ(far.back().GemReward, kMaxMapReward);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// The shipped map as the map scene builds it, on a fresh install and after a won level.
class LevelMapSceneTest : public testing_support::WorldFixture {
 protected:
  // Loads the shipped file and lets MakeLevelMap put the map together under a canvas, in place of
  // the small hand-made scene of the fixture.
  LevelMap& BuildScene() {
    LevelMapAsset content;
    const auto st = LevelMapAsset::Load(std::string(VIMMO_ASSETS_DIR) + "/map/level_map.json", content);
    // An ASSERT can't be used here, because it returns without a value and this function has to
    // return a map.
    EXPECT_TRUE(st) << st.error();
    return world.Build([&]() -> LevelMap& {
      world.CreateObject("Progression").AddComponent<LevelProgression>()._currentData = TestGameData();
      engine::Object& canvas = world.CreateObject("MapCanvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::UiRect>().Stretch();
      auto& currency = world.CreateObject("Currency", &canvas.GetTransform()).AddComponent<CurrencySystem>();
      world.CreateObject("Coins", &canvas.GetTransform()).AddComponent<CoinAnimationController>();
      return MakeLevelMap(world, canvas, content, TestGameData(), currency);
    });
  }
};

TEST_F(LevelMapSceneTest, FreshInstallShowsTheShippedSlotsScrolledToTheBottom) {
  LevelMap& map = BuildScene();
  Frames(1);
  int shown = 0;
  for (const auto& segment : map.CreatedSegments())
    for (const auto& slot : segment->AvailableSlots) shown += slot->GetObject().ActiveSelf() ? 1 : 0;
  // Counts active slots only, so hidden spare slots don't matter. The number belongs to the
  // shipped map and has to change with it.
  EXPECT_EQ(shown, 120);
  ASSERT_TRUE(map.LastUnlockedItem());
  EXPECT_EQ(map.LastUnlockedItem()->MapIndex(), 0);
  // Slot 0 is at the very bottom of the path.
  EXPECT_LT(map._scrollRect->VerticalNormalizedPosition(), 0.05f);
}

TEST_F(LevelMapSceneTest, ReturningFromAWonLevelPaysThatSlot) {
  // Level 5 has been won and level 6 is now current.
  Prefs().SetInt("VimmoTAL", 6);
  LevelMap& map = BuildScene();
  Frames(1);
  map.AssignReward(5, true);
  Frames(1);
  // 150 coins and 5 gems are what the shipped file pays for level 5; a change to that entry has to
  // be repeated here.
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetCurrentAmount(), 150.0f);
  EXPECT_FLOAT_EQ(CurrencySystem::Current->GetPremiumCurrencyCurrentAmount(), 5.0f);
  EXPECT_NE(world.FindFirst<MapRewardPopup>(), nullptr);
}

// What the player sees: the slot to play next is drawn on the screen, whole, and the slots
// do not overlap.
class LevelMapOnScreenTest : public LevelMapSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelMapOnScreenTest, TheMapOpensWithTheCurrentSlotOnScreen) {
  {
    // The parameter is the stored progression and also the number of the slot that must be
    // visible.
    const int level = GetParam();
    Prefs().SetInt("VimmoTAL", level);
    BuildScene();
    Frames(2);
    engine::UiLayout layout;
    engine::BuildUiLayout(world, engine::kUiReferenceResolution, layout);
    std::vector<engine::ScreenRect> slots;
    std::optional<engine::ScreenRect> current;
    for (const auto& item : layout.items) {
      // The layout lists everything that is drawn. Only button faces of objects with a
      // LevelMapItem are slots.
      if (!item.isButtonFace || !item.object->GetComponent<LevelMapItem>()) continue;
      slots.push_back(item.bounds);
      if (item.object->Name() == "LevelSlot" + std::to_string(level)) current = item.bounds;
    }
    // Stops the test here when the slot was not drawn, since the lines below read the optional.
    ASSERT_TRUE(current.has_value());
    // The slot must fit between both screen edges with its full height; a slot cut off at an edge
    // fails.
    EXPECT_GE(current->min.y, 0.0f);
    EXPECT_LE(current->max.y, engine::kUiReferenceResolution.y);
    // Once sorted by their upper or lower start on the y axis, comparing neighbours is enough to
    // rule out overlap between any two slots.
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.min.y < b.min.y; });
    for (std::size_t i = 1; i < slots.size(); ++i) EXPECT_GE(slots[i].min.y, slots[i - 1].max.y) << i;
  }
}

// Level 1 is the lowest slot of the path. Level 125 lies past the 120 slots of the shipped map, so
// its slot has to be added by rule.
INSTANTIATE_TEST_SUITE_P(Progress, LevelMapOnScreenTest, ::testing::Values(1, 2, 12, 30, 31, 125));

}  // namespace
}  // namespace map_test
