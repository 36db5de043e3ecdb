// The level map, the settings and the meta popups as the player sees them, on a screen held
// sideways (1280 x 720) and upright (720 x 1280), in a real session: nothing is cut off by the
// screen's edge or overlaps what it does not belong to, the header never hides the slot to
// play, and each slot shows what state it is in.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/session/GameSession.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "meta/map/LevelMap.h"
#include "meta/map/MapRewardPopup.h"
#include "tests/support/LayoutCheck.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
  const char* name;
  glm::vec2 size;
};
constexpr Screen kScreens[] = {{"Landscape", {1280.0f, 720.0f}}, {"Portrait", {720.0f, 1280.0f}}};

class MapSession {
 public:
  /// A session on the map (or in `level`), on `screen`, with the player at `progress`.
  MapSession(const std::string& test, glm::vec2 screen, int progress, int level = 0)
      : _dir(fs::path(::testing::TempDir()) / ("vimmo-map-layout-" + test)), _screen(screen) {
    fs::remove_all(_dir);
    app::Options o;
    o.headless = true;
    o.ads = "fill=0";
    if (level > 0) o.level = level;
    o.dataDir = _dir.string();
    o.screenWidth = static_cast<int>(screen.x);
    o.screenHeight = static_cast<int>(screen.y);
    ok = _session.Open(o).ok();
    if (!ok) return;
    World().Prefs().SetInt("VimmoHoleTAL", progress);
    World().GetInput().SetScreenSize(screen);
    ok = _session.Begin(o).ok();
    if (ok) World().RunFor(1.5);
  }
  ~MapSession() { fs::remove_all(_dir); }

  engine::World& World() { return _session.World(); }

  const engine::UiLayout& Layout() {
    engine::BuildUiLayout(World(), _screen, _layout);
    return _layout;
  }

  /// Presses where the object is drawn, as a finger would; fails when the press cannot reach it.
  ::testing::AssertionResult Tap(const std::string& name) {
    if (auto st = _pointer.PressDrawn(World(), name); !st) return ::testing::AssertionFailure() << st.error();
    World().RunFrames(1);
    _pointer.Up(World(), _pointer.Position());
    World().RunFor(0.8);
    return ::testing::AssertionSuccess();
  }

  bool ok = false;

 private:
  fs::path _dir;
  glm::vec2 _screen;
  app::GameSession _session;
  engine::UiLayout _layout;
  engine::PointerDriver _pointer;
};

// A slot is drawn as one badge (face, halo, number, mark, rewards, the dots to the next slot);
// the wheel's dial is one piece of wedges, marks, lights and pointer.
testing_support::LayoutCheckOptions MapCheck() {
  testing_support::LayoutCheckOptions o;
  o.wholes.push_back("WheelArea");
  for (int i = 1; i <= 200; ++i) o.wholes.push_back("LevelSlot" + std::to_string(i));
  return o;
}

const engine::UiItem* Drawn(const engine::UiLayout& layout, const std::string& name) {
  for (const auto& item : layout.items)
    if (item.object && item.object->Name() == name && item.kind == engine::UiItemKind::Image) return &item;
  return nullptr;
}

// What draws a sprite under the named object (itself included), or nullptr.
const engine::UiItem* SpriteUnder(const engine::UiLayout& layout, const std::string& object,
                                  const std::string& sprite) {
  for (const auto& item : layout.items) {
    if (!item.image || item.image->sprite != sprite || item.color.w < 0.5f) continue;
    for (const engine::Transform* t = &item.object->GetTransform(); t; t = t->Parent())
      if (t->GetObject().Name() == object) return &item;
  }
  return nullptr;
}

bool WhollyShown(const engine::UiItem& item, glm::vec2 screen) {
  const engine::ScreenRect& b = item.bounds;
  return b.min.x >= item.clip.min.x && b.min.y >= item.clip.min.y && b.max.x <= item.clip.max.x &&
         b.max.y <= item.clip.max.y && b.min.x >= 0.0f && b.min.y >= 0.0f && b.max.x <= screen.x && b.max.y <= screen.y;
}

struct MapCase {
  Screen screen;
  int progress;
};

class MapOnScreen : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapOnScreen, TheHeaderNeverHidesTheSlotToPlayAndEachSlotShowsItsState) {
  const auto [screen, progress] = GetParam();
  MapSession s(std::string("map-") + screen.name + std::to_string(progress), screen.size, progress);
  ASSERT_TRUE(s.ok);
  ASSERT_EQ(s.World().ActiveSceneName(), "LevelMap");
  const engine::UiLayout& layout = s.Layout();
  EXPECT_TRUE(testing_support::LayoutIsClean(layout, MapCheck()));

  const engine::UiItem* header = Drawn(layout, "MapHeader");
  ASSERT_NE(header, nullptr);
  EXPECT_FLOAT_EQ(header->color.w, 1.0f) << "nothing shows through the header";
  EXPECT_LE(header->bounds.Size().y, 0.15f * std::min(screen.size.x, screen.size.y))
      << "the header is a band, not a share of the screen's height";

  const std::string current = "LevelSlot" + std::to_string(progress);
  const engine::UiItem* slot = Drawn(layout, current);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(WhollyShown(*slot, screen.size));
  EXPECT_GE(slot->bounds.min.y, header->bounds.max.y);
  EXPECT_TRUE(engine::CheckVisible(s.World(), layout, current)) << "the current slot is not covered";
  // The level after it shows too, above it.
  const engine::UiItem* next = Drawn(layout, "LevelSlot" + std::to_string(progress + 1));
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(WhollyShown(*next, screen.size));
  EXPECT_LT(next->bounds.max.y, slot->bounds.min.y);

  // A won slot shows a tick, a locked one a lock, the current one its halo and neither mark.
  int won = 0, locked = 0;
  for (int k = std::max(1, progress - 3); k <= progress + 3; ++k) {
    const std::string name = "LevelSlot" + std::to_string(k);
    const engine::UiItem* face = Drawn(layout, name);
    if (!face || !WhollyShown(*face, screen.size)) continue;
    EXPECT_EQ(SpriteUnder(layout, name, "map_tick") != nullptr, k < progress) << name;
    EXPECT_EQ(SpriteUnder(layout, name, "map_lock") != nullptr, k > progress) << name;
    EXPECT_EQ(SpriteUnder(layout, name, "map_slot_glow") != nullptr, k == progress) << name;
    won += k < progress ? 1 : 0;
    locked += k > progress ? 1 : 0;
  }
  EXPECT_GT(locked, 0);
  if (progress > 1) {
    EXPECT_GT(won, 0);
  }
}

std::vector<MapCase> MapCases() {
  std::vector<MapCase> out;
  for (const Screen& screen : kScreens)
    for (int progress : {1, 4, 12, 57, 125}) out.push_back({screen, progress});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, MapOnScreen, ::testing::ValuesIn(MapCases()), [](const auto& info) {
  return std::string(info.param.screen.name) + "Level" + std::to_string(info.param.progress);
});

// The popups a player opens from the map and the level, pressed where they are drawn.
struct PopupCase {
  const char* name;
  int level;                         ///< 0: the map
  std::vector<std::string> presses;  ///< pressed in order
  std::string shown;                 ///< an object of the popup
};

class PopupOnScreen : public ::testing::TestWithParam<std::tuple<Screen, PopupCase>> {};

TEST_P(PopupOnScreen, NothingIsCutOffOrOverlapping) {
  const auto& [screen, popup] = GetParam();
  MapSession s(std::string("popup-") + popup.name + screen.name, screen.size, 4, popup.level);
  ASSERT_TRUE(s.ok);
  for (const std::string& press : popup.presses) ASSERT_TRUE(s.Tap(press)) << press;
  const engine::UiLayout& layout = s.Layout();
  ASSERT_NE(engine::FindLaidOut(layout, popup.shown), nullptr) << popup.shown;
  EXPECT_TRUE(testing_support::LayoutIsClean(layout, MapCheck()));
}

const PopupCase kPopups[] = {
    {"Settings", 0, {"SettingsButton"}, "SettingsCloseButton"},
    {"Poll", 0, {"PollButton"}, "PollCloseButton"},
    {"LevelSettings", 1, {"SettingsButton"}, "SettingsCloseButton"},
    {"Shop", 1, {"ShopButton"}, "SkinShopCloseButton"},
    {"Wheel", 1, {"WheelButton"}, "SpinButton"},
};

INSTANTIATE_TEST_SUITE_P(Screens, PopupOnScreen,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kPopups)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
                         });

// Back from a won level the map pays the slot and tells it in a popup over the whole screen,
// header included; its button closes it where it is drawn.
class MapRewardOnScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(MapRewardOnScreen, ThePopupCoversTheMapCleanlyAndClosesWhereItIsDrawn) {
  const Screen& screen = GetParam();
  MapSession s(std::string("reward-") + screen.name, screen.size, 4);
  ASSERT_TRUE(s.ok);
  auto* map = s.World().FindFirst<LevelMap>();
  ASSERT_NE(map, nullptr);
  map->AssignReward(3, true);  // as the level progression does on the way back from level 3
  // Each coin of the fly-in ends where the coin balance is drawn: the last place it is seen.
  std::map<const engine::Object*, glm::vec2> last;
  for (int frame = 0; frame < 180; ++frame) {
    s.World().RunFrames(1);
    for (const auto& item : s.Layout().items)
      if (item.object && item.object->Name() == "CoinSprite") last[item.object] = engine::ItemCenter(item);
  }
  const engine::UiItem* balance = Drawn(s.Layout(), "CoinsTextAmount");
  ASSERT_NE(balance, nullptr);
  ASSERT_FALSE(last.empty()) << "no coin flew";
  for (const auto& [coin, at] : last)
    EXPECT_TRUE(balance->bounds.Contains(at)) << "a coin ended at " << at.x << ", " << at.y;
  ASSERT_NE(s.World().FindFirst<MapRewardPopup>(), nullptr);
  EXPECT_TRUE(testing_support::LayoutIsClean(s.Layout(), MapCheck()));
  EXPECT_TRUE(engine::CheckVisible(s.World(), s.Layout(), "GoldTitle"));
  ASSERT_TRUE(s.Tap("Close"));
  s.World().RunFor(1.0);
  EXPECT_EQ(s.World().FindFirst<MapRewardPopup>(), nullptr);
  EXPECT_TRUE(s.Tap("LevelSlot4")) << "the map takes presses again";
}

INSTANTIATE_TEST_SUITE_P(Screens, MapRewardOnScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// Each switch of the settings says what it is set to and flips when pressed where it is drawn.
struct ToggleCase {
  const char* button;
  const char* icon;
};

class SettingsToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(SettingsToggle, ShowsItsIconAndOnOrOffAndFlipsWhenPressed) {
  const ToggleCase& c = GetParam();
  MapSession s(std::string("toggle-") + c.button, {1280.0f, 720.0f}, 1);
  ASSERT_TRUE(s.ok);
  ASSERT_TRUE(s.Tap("SettingsButton"));
  const auto caption = [&] {
    const engine::UiItem* item = engine::FindLaidOut(s.Layout(), std::string(c.button) + "Label");
    return item && item->label && item->color.w >= engine::kVisibleAlpha ? item->label->text : std::string("(unseen)");
  };
  EXPECT_NE(
      SpriteUnder(s.Layout(),
                  engine::FindLaidOut(s.Layout(), c.button)
                      ? engine::FindLaidOut(s.Layout(), c.button)->object->GetTransform().Parent()->GetObject().Name()
                      : std::string(),
                  c.icon),
      nullptr)
      << "the toggle's row shows its icon";
  EXPECT_EQ(caption(), "ON");
  ASSERT_TRUE(s.Tap(c.button));
  EXPECT_EQ(caption(), "OFF");
  ASSERT_TRUE(s.Tap(c.button));
  EXPECT_EQ(caption(), "ON");
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsToggle,
                         ::testing::Values(ToggleCase{"MusicButton", "icon_music"},
                                           ToggleCase{"VibrationButton", "icon_vibration"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
