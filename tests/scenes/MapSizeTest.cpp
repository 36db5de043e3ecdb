// The map far on: built from its scene in a real session, it holds the current slot and the
// ones just behind and ahead, and no more objects at level 1,000 than at level 50.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/session/GameSession.h"
#include "engine/ui/Widgets.h"
#include "meta/map/LevelMap.h"

namespace {

namespace fs = std::filesystem;

struct MapSeen {
  std::size_t objects = 0;
  bool current = false;       ///< the current level's slot
  bool behind = false;        ///< the slot kept furthest behind it
  bool tooFarBehind = false;  ///< a slot behind that
  bool first = false;         ///< level 1's slot
};

MapSeen OpenMapAt(int level) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("vimmo-map-size-" + std::to_string(level));
  fs::remove_all(dir);
  app::Options options;
  options.headless = true;
  options.ads = "fill=0";
  options.dataDir = dir.string();
  MapSeen seen;
  {
    app::GameSession session;
    EXPECT_TRUE(session.Open(options).ok());
    engine::World& world = session.World();
    world.Prefs().SetInt("VimmoHoleTAL", level);
    EXPECT_TRUE(session.Begin(options).ok());
    world.RunFor(1.5);
    EXPECT_EQ(world.ActiveSceneName(), "LevelMap");
    const auto has = [&](int slot) {
      if (slot < 1) return false;
      engine::Object* o = world.FindObject("LevelSlot" + std::to_string(slot));
      return o && o->ActiveInHierarchy();
    };
    seen.current = has(level);
    seen.behind = has(level - LevelMap::kSlotsKeptBehind);
    seen.tooFarBehind = has(level - LevelMap::kSlotsKeptBehind - 10);
    seen.first = has(1);
    for (const auto& o : world.Objects()) seen.objects += !o->IsDestroyed();
  }
  fs::remove_all(dir);
  return seen;
}

TEST(MapSize, FarOnTheMapHoldsTheSlotsAroundTheCurrentOneAndStaysTheSameSize) {
  const MapSeen start = OpenMapAt(5), fifty = OpenMapAt(50), far = OpenMapAt(1000);
  EXPECT_TRUE(start.current && start.first);
  for (const MapSeen* m : {&fifty, &far}) {
    EXPECT_TRUE(m->current);
    EXPECT_TRUE(m->behind) << "the last levels played stay on the map";
    EXPECT_FALSE(m->tooFarBehind);
    EXPECT_FALSE(m->first);
  }
  EXPECT_LE(far.objects, fifty.objects) << "the map does not grow with the levels played";
}

}  // namespace
