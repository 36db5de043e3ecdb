/*
 * Checks level layouts from two sides: the thirty shipped levels must be playable, and a small
 * layout written inline must load in full or fail with an exact message. For the shipped levels
 * each item's collider is turned into a Footprint, and pairs of these go through Overlap, which
 * has its own test on hand-placed sticks. WorldHalfExtents then gives the room an item takes up on
 * the world axes, for the checks against the hole's start and the ground's edge. Both sides take
 * their food kinds from the one catalog behind Catalog(). The inline layout is rebuilt for each
 * test, edited, written to a temporary file and loaded from there.
 */
#include "hole/food/LevelLayout.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The levels are numbered from 1 without gaps. This count sets both the range of the parameterised
// test and the loop that compares the levels.
constexpr int kShippedLevels = 30;

std::string LevelPath(int n) { return std::string(VIMMO_ASSETS_DIR) + "/levels/level_" + std::to_string(n) + ".json"; }

// The catalog is a local static, loaded on the first call and then shared, so the many level tests
// do not parse the kinds again. The lambda uses EXPECT because the ASSERT macros return without a
// value and cannot stand in a function that returns one.
const CollectableCatalog& Catalog() {
  static const CollectableCatalog catalog = [] {
    CollectableCatalog c;
    const auto st = CollectableCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/food/kinds.json", c);
    EXPECT_TRUE(st) << st.error();
    return c;
  }();
  return catalog;
}

/// An item's collider seen from above: a turned rectangle, plus its height range.
struct Footprint {
  glm::vec2 center;
  glm::vec2 axisX, axisZ;  ///< the rectangle's own axes in (x, z)
  // Half the collider's x size along axisX, and half its z size along axisZ; the y here is not a
  // height.
  glm::vec2 half;
  float bottom, top;
};

Footprint FootprintOf(const LevelItem& item, const CollectableData& data) {
  // The same turn the scene gives the item's object.
  const glm::quat q = glm::angleAxis(glm::radians(item.RotationY), glm::vec3(0, 1, 0));
  // The turned unit axes. At 90 degrees the item's x axis points along world -z and its z axis
  // along world x.
  const glm::vec3 ux = q * glm::vec3(1, 0, 0), uz = q * glm::vec3(0, 0, 1);
  // The collider's centre is turned before the position is added, since an off-centre collider
  // swings around the item's origin. The height is unchanged by a turn about y.
  const glm::vec3 c = glm::vec3(item.Position) + q * data.Collider.Center;
  return {{c.x, c.z},
          {ux.x, ux.z},
          {uz.x, uz.z},
          {data.Collider.Size.x / 2, data.Collider.Size.z / 2},
          c.y - data.Collider.Size.y / 2,
          c.y + data.Collider.Size.y / 2};
}

/// Half extents on the world x and z axes of the collider itself (round shapes stay round
/// when turned), as Bullet's bounding box reports them.
glm::vec2 WorldHalfExtents(const Footprint& f, const CollectableData& data) {
  const glm::vec3 s = data.Collider.Size;
  // The shares of the item's x axis that fall on world x and world z. For a turn about y the z
  // axis has the same two shares swapped, which the capsule case below makes use of.
  const float ax = std::abs(f.axisX.x), az = std::abs(f.axisX.y);
  switch (data.Collider.Shape) {
    // The largest side sets the radius, and a turn changes nothing.
    case FoodColliderShape::Sphere: {
      const float r = std::max({s.x, s.y, s.z}) / 2;
      return {r, r};
    }
    // The cylinder stands upright, so a turn about y leaves its circle as it was.
    case FoodColliderShape::Cylinder: {
      const float r = std::max(s.x, s.z) / 2;
      return {r, r};
    }
    // A capsule runs along its longest side. It is a line of half length h with a radius r around
    // it, and only the line is affected by the turn. A size of (2, 0.4, 0.4) gives r = 0.2 and h =
    // 0.8; at 45 degrees both extents are 0.8 * 0.707 + 0.2, about 0.77, less than the 0.85 of a
    // box of that size.
    case FoodColliderShape::Capsule:
      if (s.x >= s.y && s.x >= s.z) {
        const float r = std::max(s.y, s.z) / 2, h = s.x / 2 - r;
        return {ax * h + r, az * h + r};
      }
      // Reached only when x is not the longest side. The line now lies along the item's z axis, so
      // ax and az change places.
      if (s.z >= s.x && s.z >= s.y) {
        const float r = std::max(s.x, s.y) / 2, h = s.z / 2 - r;
        return {az * h + r, ax * h + r};
      }
      // The capsule is upright, so it shows as a circle from above.
      return glm::vec2(std::max(s.x, s.z) / 2);
    case FoodColliderShape::Box: break;
  }
  // For a box both half sides add to each world axis. Half sides of 1 and 0.1 at 45 degrees give
  // 0.707 * 1.1, about 0.78, on x and on z.
  return {f.half.x * ax + f.half.y * std::abs(f.axisZ.x), f.half.x * az + f.half.y * std::abs(f.axisZ.y)};
}

/// True when the two colliders' boxes share more than a sliver of space.
bool Overlap(const Footprint& a, const Footprint& b) {
  constexpr float kSlack = 1e-3f;
  // Food resting on other food shares a height range of about 0, which the slack lets pass, so a
  // stack does not count as an overlap.
  if (std::min(a.top, b.top) - std::max(a.bottom, b.bottom) <= kSlack) return false;
  const glm::vec2 d = b.center - a.center;
  // Two rectangles are apart exactly when their shadows on one of their four side directions do
  // not meet. One such axis settles it, and they overlap only if none is found. Round colliders
  // are treated as their boxes here, so the test is on the strict side for them.
  for (const glm::vec2& axis : {a.axisX, a.axisZ, b.axisX, b.axisZ}) {
    const float ra = a.half.x * std::abs(glm::dot(axis, a.axisX)) + a.half.y * std::abs(glm::dot(axis, a.axisZ));
    // The half length of b's shadow on this axis; the centres must be at least ra + rb apart, less
    // the slack, for a gap.
    const float rb = b.half.x * std::abs(glm::dot(axis, b.axisX)) + b.half.y * std::abs(glm::dot(axis, b.axisZ));
    if (std::abs(glm::dot(d, axis)) >= ra + rb - kSlack) return false;
  }
  return true;
}

TEST(FootprintOverlapTest, TurnedRectanglesAndHeightsAreTakenIntoAccount) {
  CollectableData stick;
  stick.Collider.Size = {2.0f, 0.2f, 0.2f};
  stick.Collider.Center = {0.0f, 0.1f, 0.0f};
  // The kind named here has no effect, because the collider comes from the stick: 2 long, 0.2
  // thick and raised by 0.1 so that its bottom is at y.
  const auto at = [&](float x, float z, float rot, float y = 0.0f) {
    return FootprintOf(LevelItem{CollectableType::Leek, {x, y, z}, rot, false}, stick);
  };
  // The ends reach 1.0 and 0.5, so the two sticks share half a unit.
  EXPECT_TRUE(Overlap(at(0, 0, 0), at(1.5f, 0, 0)));
  EXPECT_FALSE(Overlap(at(0, 0, 0), at(0, 0.5f, 0)));      // side by side
  EXPECT_TRUE(Overlap(at(0, 0, 0), at(0, 0.5f, 90)));      // crossed
  EXPECT_FALSE(Overlap(at(0, 0, 0), at(0, 0, 90, 0.2f)));  // stacked on top
  // Along the turned stick's short side the centres are 1.8 * 0.707, about 1.27, apart, while the
  // shadows reach only 0.78 + 0.1 = 0.88: a gap. With -45 the same axis gives just 0.14, and no
  // other axis separates them either.
  EXPECT_FALSE(Overlap(at(0, 0, 0), at(1.0f, 0.8f, 45)));  // the turn points it away
  EXPECT_TRUE(Overlap(at(0, 0, 0), at(1.0f, 0.8f, -45)));  // the turn points it across
}

// The parameter is the level's number, so each level passes or fails as a test of its own.
class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, LoadsWithEnoughFoodNoneOverlappingAndAllReachable) {
  const std::string path = LevelPath(GetParam());
  LevelLayout level;
  const auto st = LevelLayout::Load(path, Catalog(), level);
  ASSERT_TRUE(st) << st.error();
  EXPECT_FALSE(level.Name.empty());
  EXPECT_GE(level.Items.size(), 300u);
  EXPECT_LE(level.Items.size(), 800u);
  EXPECT_GT(level.TotalReward(Catalog()), 0.0f);

  // Holds one footprint per item at the same index as in level.Items, which the loops below rely
  // on. The assert on the kind keeps the two in step.
  std::vector<Footprint> prints;
  for (const LevelItem& item : level.Items) {
    const CollectableData* data = Catalog().Find(item.Type);
    ASSERT_NE(data, nullptr);
    prints.push_back(FootprintOf(item, *data));
  }
  int overlaps = 0;
  // Starting j after i visits each pair once and never sets an item against itself. At 800 items
  // that is 319,600 pairs, and the height test at the top of Overlap turns many stacked pairs away
  // early.
  for (std::size_t i = 0; i < prints.size(); ++i)
    for (std::size_t j = i + 1; j < prints.size(); ++j)
      if (Overlap(prints[i], prints[j])) {
        ADD_FAILURE() << path << ": items " << i << " (" << ToString(level.Items[i].Type) << ") and " << j << " ("
                      << ToString(level.Items[j].Type) << ") overlap";
        // Stops after the sixth overlap, so a badly broken level does not flood the output. The
        // checks further down are skipped in that case.
        if (++overlaps > 5) return;
      }

  for (std::size_t i = 0; i < level.Items.size(); ++i) {
    const LevelItem& item = level.Items[i];
    const Footprint& f = prints[i];
    // The larger of the two extents serves as a radius in the distance check, so the food must
    // leave a clear 1.5 units around the hole's start.
    const glm::vec2 box = WorldHalfExtents(f, *Catalog().Find(item.Type));
    // Food at the start would drop into the opening during the warmup, before the play.
    EXPECT_GT(glm::distance(f.center, level.HoleStart) - std::max(box.x, box.y), 1.5f)
        << path << ": item " << i << " at the start";
    // Held food that no activator covers could never be swallowed.
    if (item.Unstable) {
      // One activator has to hold the item's position on all three axes at once, borders included.
      // The position is the item's origin, not the centre of its collider, so an activator must
      // reach down to where the item stands.
      const bool covered = std::any_of(level.UnstableActivators.begin(), level.UnstableActivators.end(),
                                       [&](const UnstableActivatorBox& a) {
                                         const glm::vec3 d = glm::abs(item.Position - a.Position);
                                         return d.x <= a.Size.x / 2 && d.y <= a.Size.y / 2 && d.z <= a.Size.z / 2;
                                       });
      EXPECT_TRUE(covered) << path << ": unstable item " << i << " outside every activator";
    }
    // Food off the ground's edge falls off the world.
    EXPECT_LE(std::abs(f.center.x) + box.x, level.GroundSize.x / 2) << path << ": item " << i;
    // The y of a footprint's centre is world z, and so is the y of GroundSize. The ground is
    // centred on the origin, so on a depth of 10 an item with half extent 0.3 may have its centre
    // at most 4.7 from the middle.
    EXPECT_LE(std::abs(f.center.y) + box.y, level.GroundSize.y / 2) << path << ": item " << i;
  }
}

// The end of Range is exclusive, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, kShippedLevels + 1));

TEST(ShippedLevelsTest, AreDistinctAndGrowHarder) {
  std::set<std::string> names;
  // A rough fingerprint of each level: x and z of its first item plus its number of items. A level
  // copied under a new name would repeat it and leave the set one short.
  std::set<std::vector<float>> starts;
  std::size_t lastCount = 0;
  float firstArea = 0.0f, lastArea = 0.0f;
  int withActivators = 0, withStacks = 0;
  for (int n = 1; n <= kShippedLevels; ++n) {
    LevelLayout level;
    // An assert and not an expectation, since the lines below use the first item, which a level
    // that failed to load does not have.
    ASSERT_TRUE(LevelLayout::Load(LevelPath(n), Catalog(), level)) << n;
    names.insert(level.Name);
    const auto& p = level.Items.front().Position;
    starts.insert({p.x, p.z, static_cast<float>(level.Items.size())});
    // Equal counts pass; only a drop from one level to the next fails.
    EXPECT_GE(level.Items.size(), lastCount) << "level " << n << " holds less food than the one before";
    lastCount = level.Items.size();
    const float area = level.GroundSize.x * level.GroundSize.y;
    // Only the first and last areas are compared, so the ground may shrink in between as long as
    // level 30 has more than twice the area of level 1.
    if (n == 1) firstArea = area;
    lastArea = area;
    withActivators += level.UnstableActivators.empty() ? 0 : 1;
    // An item above y = 0 is taken as a sign of a stack. The total must equal the number of
    // levels, so each one needs at least one raised item.
    withStacks += std::any_of(level.Items.begin(), level.Items.end(), [](auto& i) { return i.Position.y > 0; });
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kShippedLevels));
  EXPECT_EQ(starts.size(), static_cast<std::size_t>(kShippedLevels));
  EXPECT_GT(lastArea, 2.0f * firstArea);
  EXPECT_GE(withActivators, 3);
  EXPECT_EQ(withStacks, kShippedLevels);
}

// Holds a small valid layout and the means to write and load an edited version of it. The file
// sits in a directory of its own that is removed after each test.
class LevelLayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string made = (fs::temp_directory_path() / "vimmo-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    dir = made;
    path = (dir / "level_1.json").string();
    // Between them the three items cover the variants: one with its fields given, one unstable
    // inside the activator's box, and one on top of it that leaves out "rotationY" and "unstable".
    base = nlohmann::json::parse(R"({
      "name": "Test", "theme": "fruit",
      "ground": {"size": [20, 10], "color": [0.5, 0.8, 0.4, 1]},
      "holeStart": [0, 0], "time": 60,
      "items": [
        {"type": "Apple", "position": [3, 0, 2], "rotationY": 45, "unstable": false},
        {"type": "Watermallon", "position": [-5, 0, -2], "rotationY": 0, "unstable": true},
        {"type": "Cherry", "position": [-5, 1.81, -2]}
      ],
      "unstableActivators": [{"position": [-5, 1, -2], "size": [4, 3, 3]}]
    })");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Overwrites the one test file and loads it, so error texts begin with path and the cases need
  // to hold only the rest.
  engine::Status Load(const nlohmann::json& j, LevelLayout& out) {
    std::ofstream(path, std::ios::trunc) << j.dump();
    return LevelLayout::Load(path, Catalog(), out);
  }

  fs::path dir;
  std::string path;
  nlohmann::json base;
};

TEST_F(LevelLayoutFileTest, ReadsEveryFieldAndDefaultsTheOptionalOnes) {
  LevelLayout level;
  const auto st = Load(base, level);
  ASSERT_TRUE(st) << st.error();
  EXPECT_EQ(level.Name, "Test");
  EXPECT_EQ(level.Theme, "fruit");
  EXPECT_EQ(level.GroundSize, glm::vec2(20, 10));
  EXPECT_EQ(level.GroundColor, glm::vec4(0.5f, 0.8f, 0.4f, 1.0f));
  EXPECT_EQ(level.HoleStart, glm::vec2(0, 0));
  EXPECT_EQ(level.Time, 60.0f);
  ASSERT_EQ(level.Items.size(), 3u);
  EXPECT_EQ(level.Items[0].Type, CollectableType::Apple);
  EXPECT_EQ(level.Items[0].Position, glm::vec3(3, 0, 2));
  EXPECT_EQ(level.Items[0].RotationY, 45.0f);
  EXPECT_FALSE(level.Items[0].Unstable);
  EXPECT_TRUE(level.Items[1].Unstable);
  // The third item has neither optional key, so these are the defaults: no turn and not unstable.
  EXPECT_EQ(level.Items[2].RotationY, 0.0f);
  EXPECT_FALSE(level.Items[2].Unstable);
  ASSERT_EQ(level.UnstableActivators.size(), 1u);
  EXPECT_EQ(level.UnstableActivators[0].Size, glm::vec3(4, 3, 3));
  // The total is the plain sum of the items' rewards, one per item, with the amounts taken from
  // the catalog and not from the layout.
  const float expected = Catalog().Find(CollectableType::Apple)->RewardAmount +
                         Catalog().Find(CollectableType::Watermallon)->RewardAmount +
                         Catalog().Find(CollectableType::Cherry)->RewardAmount;
  EXPECT_FLOAT_EQ(level.TotalReward(Catalog()), expected);

  base.erase("unstableActivators");
  // The level still holds the activator from the first load. The second load must replace the
  // whole content, so that a missing list leaves none behind.
  ASSERT_TRUE(Load(base, level));
  EXPECT_TRUE(level.UnstableActivators.empty());
}

TEST_F(LevelLayoutFileTest, MalformedLayoutsNameTheFileTheItemAndTheField) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    const char* what;
    Edit edit;
    const char* expected;
  };
  // Items and activators are counted from 0 in the messages, and a fault inside the ground gets
  // its own "ground:" prefix. Fields at the top level follow the path directly.
  const Case cases[] = {
      {"unknown type", [](auto& j) { j["items"][1]["type"] = "Aple"; },
       ": item 1: field \"type\" names no food kind: \"Aple\""},
      {"type missing", [](auto& j) { j["items"][2].erase("type"); }, ": item 2: field \"type\" is missing"},
      {"position missing", [](auto& j) { j["items"][0].erase("position"); }, ": item 0: field \"position\" is missing"},
      {"position of 2",
       [](auto& j) {
         j["items"][0]["position"] = {1, 2};
       },
       ": item 0: field \"position\" must be a list of 3 numbers"},
      {"position of 4",
       [](auto& j) {
         j["items"][0]["position"] = {1, 2, 3, 4};
       },
       ": item 0: field \"position\" must be a list of 3 numbers"},
      {"position text", [](auto& j) { j["items"][0]["position"] = "here"; },
       ": item 0: field \"position\" must be a list of 3 numbers"},
      {"below the ground",
       [](auto& j) {
         j["items"][0]["position"] = {1, -0.5, 1};
       },
       ": item 0: field \"position\" lies below the ground (y < 0)"},
      {"off the ground",
       [](auto& j) {
         // The ground is 20 wide and centred, so x may reach 10, and 10.5 is just outside.
         j["items"][2]["position"] = {10.5, 0, 0};
       },
       ": item 2: field \"position\" lies outside the ground"},
      {"rotation text", [](auto& j) { j["items"][0]["rotationY"] = "left"; },
       ": item 0: field \"rotationY\" must be a number"},
      {"unstable text", [](auto& j) { j["items"][0]["unstable"] = "yes"; },
       ": item 0: field \"unstable\" must be true or false"},
      {"item not an object", [](auto& j) { j["items"][2] = 5; }, ": item 2: must be an object"},
      {"no items", [](auto& j) { j["items"] = nlohmann::json::array(); }, ": field \"items\" must be a non-empty list"},
      {"items missing", [](auto& j) { j.erase("items"); }, ": field \"items\" is missing"},
      {"name missing", [](auto& j) { j.erase("name"); }, ": field \"name\" is missing"},
      {"theme not text", [](auto& j) { j["theme"] = 2; }, ": field \"theme\" must be a string"},
      {"time zero", [](auto& j) { j["time"] = 0; }, ": field \"time\" must be above 0"},
      {"ground missing", [](auto& j) { j.erase("ground"); }, ": field \"ground\" is missing"},
      {"ground size zero",
       [](auto& j) {
         j["ground"]["size"] = {0, 10};
       },
       ": ground: field \"size\" must be a list of 2 numbers above 0"},
      {"ground colour too bright",
       [](auto& j) {
         j["ground"]["color"] = {1.5, 1, 1, 1};
       },
       ": ground: field \"color\" must be a list of 4 numbers from 0 to 1"},
      {"hole off the ground",
       [](auto& j) {
         // 6 would fit the width, whose half is 10, but it is the z value, and half the depth is
         // only 5. The case fails if the two axes are mixed up.
         j["holeStart"] = {0, 6};
       },
       ": field \"holeStart\" lies outside the ground"},
      {"hole start of 3",
       [](auto& j) {
         j["holeStart"] = {0, 0, 0};
       },
       ": field \"holeStart\" must be a list of 2 numbers"},
      {"activator size negative",
       [](auto& j) {
         j["unstableActivators"][0]["size"] = {1, -1, 1};
       },
       ": unstableActivators 0: field \"size\" must be a list of 3 numbers above 0"},
      {"activator position missing", [](auto& j) { j["unstableActivators"][0].erase("position"); },
       ": unstableActivators 0: field \"position\" is missing"},
      {"activators an object",
       [](auto& j) {
         // The JSON library turns a list of pairs that each start with a string into an object, so
         // this is {"a": 1} and not a list, which is what the case needs.
         j["unstableActivators"] = {{"a", 1}};
       },
       ": field \"unstableActivators\" must be a list"},
      {"top is a list", [](auto& j) { j = nlohmann::json::array(); }, ": a level layout must be a JSON object"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = base;
    c.edit(j);
    LevelLayout level;
    // A marker that must survive the failed load, showing that the caller's level is not touched
    // before the file has been found valid.
    level.Name = "untouched";
    const auto st = Load(j, level);
    ASSERT_FALSE(st) << c.what;
    EXPECT_EQ(st.error(), path + c.expected) << c.what;
    EXPECT_EQ(level.Name, "untouched") << c.what;
  }
}

TEST_F(LevelLayoutFileTest, KindsMissingFromTheCatalogAreRejected) {
  std::ofstream(path, std::ios::trunc) << base.dump();
  LevelLayout level;
  // The name Apple is a real kind, but the catalog passed in is empty. The message therefore
  // differs from that for an unknown name, and the first item is the one reported.
  const auto st = LevelLayout::Load(path, CollectableCatalog{}, level);
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error(), path + ": item 0: field \"type\" names a kind the food catalog lacks: \"Apple\"");
}

}  // namespace
