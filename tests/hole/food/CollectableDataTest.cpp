/*
 * Checks the food kinds, both the enumeration with its names and the catalog that is loaded from
 * JSON. The enumeration tests pin the round trip between value and name, the fixed numbers and the
 * odd spellings. The catalog tests load the shipped kinds and check their order, their ranges and
 * the link between size and reward. The file tests parse the same shipped file, edit a copy in
 * memory, write it to a temporary directory and load that, so a malformed case differs from a
 * valid file only by its own edit. Those edits pick kinds by index and so rely on the order of the
 * shipped file.
 */
#include "hole/food/CollectableData.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hole/food/CollectableType.h"

namespace {

namespace fs = std::filesystem;

const std::string kKindsPath = std::string(VIMMO_ASSETS_DIR) + "/food/kinds.json";

TEST(CollectableTypeTest, NamesRoundTripForEveryKind) {
  std::set<std::string> names;
  // Casting a plain counter works only while the kinds are numbered from 0 without gaps; a gap
  // would give a value whose name does not map back.
  for (int i = 0; i < kCollectableTypeCount; ++i) {
    const auto type = static_cast<CollectableType>(i);
    const std::string name = ToString(type);
    names.insert(name);
    const auto back = CollectableTypeFromName(name);
    ASSERT_TRUE(back.has_value()) << name;
    EXPECT_EQ(*back, type) << name;
  }
  // The set drops duplicates, so a full count means that no two kinds share a name.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kCollectableTypeCount));
}

TEST(CollectableTypeTest, ValuesAndSpellingsAreTheFixedOnes) {
  // The values do not follow the names at the end: FF_8 and FF_9 take 60 and 61, between Sushi_13
  // at 59 and Sushi_14 at 62. A kind inserted in the middle would shift the later ones and fail
  // here, so a new kind belongs after the last.
  const std::pair<CollectableType, int> values[] = {{CollectableType::Apple, 0},
                                                    {CollectableType::Watermallon, 3},
                                                    {CollectableType::Tomatoe, 10},
                                                    {CollectableType::DonutBlack, 15},
                                                    {CollectableType::YellowCheescake, 31},
                                                    {CollectableType::WhiteDonut, 34},
                                                    {CollectableType::ChickenBucket, 46},
                                                    {CollectableType::Sushi_1, 47},
                                                    {CollectableType::Sushi_13, 59},
                                                    {CollectableType::FF_8, 60},
                                                    {CollectableType::FF_9, 61},
                                                    {CollectableType::Sushi_14, 62},
                                                    {CollectableType::Sushi_15, 63}};
  for (const auto& [type, value] : values) EXPECT_EQ(static_cast<int>(type), value) << ToString(type);
  EXPECT_STREQ(ToString(CollectableType::Watermallon), "Watermallon");
  EXPECT_STREQ(ToString(CollectableType::Sushi_14), "Sushi_14");
  EXPECT_STREQ(ToString(CollectableType::FF_9), "FF_9");
}

TEST(CollectableTypeTest, UnknownNamesAndValuesAreRejected) {
  // Matching is exact. A lower-case letter, a trailing space, a corrected spelling such as
  // "Tomato" and the number just outside a series are each refused.
  for (const char* name : {"", "apple", "Watermelon", "Tomato", "Sushi_16", "Apple ", "FF_7"})
    EXPECT_FALSE(CollectableTypeFromName(name).has_value()) << '"' << name << '"';
  // 64 is one past the last value, 63, and -1 is one below the first.
  EXPECT_STREQ(ToString(static_cast<CollectableType>(64)), "(unknown)");
  EXPECT_STREQ(ToString(static_cast<CollectableType>(-1)), "(unknown)");
}

TEST(CollectableCatalogTest, ShippedKindsLoadInEnumerationOrder) {
  CollectableCatalog catalog;
  const auto st = CollectableCatalog::Load(kKindsPath, catalog);
  ASSERT_TRUE(st) << st.error();
  // The size must be asserted before the loop, which indexes the list up to the last kind.
  ASSERT_EQ(catalog.All().size(), static_cast<std::size_t>(kCollectableTypeCount));
  for (int i = 0; i < kCollectableTypeCount; ++i) {
    const auto type = static_cast<CollectableType>(i);
    // A kind's place in All() equals its enumeration value.
    const CollectableData& d = catalog.All()[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.Type, type);
    // Comparing addresses shows that Find hands out the catalog's own entry and not a copy, which
    // is what lets scene code change an entry through it.
    EXPECT_EQ(catalog.Find(type), &d);
    EXPECT_GT(d.RewardAmount, 0.0f) << ToString(type);
    EXPECT_GE(d.Mass, 0.05f) << ToString(type);
    EXPECT_LE(d.Mass, 20.0f) << ToString(type);
    EXPECT_GE(d.Parts.size(), 1u);
    EXPECT_LE(d.Parts.size(), CollectableCatalog::kMaxParts);
    EXPECT_FALSE(d.BonusGameModel) << "the finishing scene's model is filled by scene code";
    // The item's origin is its bottom centre: its collider rests on it.
    EXPECT_NEAR(d.Collider.Center.y - d.Collider.Size.y / 2, 0.0f, 1e-4f) << ToString(type);
  }
}

// The wider of the two horizontal sides. Height plays no part, since what matters for the hole is
// how wide the food is.
float Footprint(const CollectableData& d) { return std::max(d.Collider.Size.x, d.Collider.Size.z); }

TEST(CollectableCatalogTest, ShippedSizesAndRewardsGrowTogether) {
  CollectableCatalog catalog;
  ASSERT_TRUE(CollectableCatalog::Load(kKindsPath, catalog));
  const auto& all = catalog.All();
  // Both results are iterators into the catalog's list, so the catalog has to outlive them.
  const auto [smallest, biggest] = std::minmax_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return Footprint(a) < Footprint(b);
  });
  // The hole starts with an opening of radius 0.5 to 0.675; Bullet wants 0.1 or more.
  EXPECT_GE(Footprint(*smallest), 0.15f);
  // At 0.3 wide the smallest food has a half width of 0.15, well inside an opening of radius 0.5,
  // so there is something to swallow from the start.
  EXPECT_LE(Footprint(*smallest), 0.3f);
  // The step check below sets the tighter lower limit. Five steps of 0.175 on top of 0.675 reach
  // radius 1.55, so the widest food must be about 3.1 across; at the upper limit of 3.5 it takes
  // about 6.1 steps.
  EXPECT_GE(Footprint(*biggest), 2.5f);
  EXPECT_LE(Footprint(*biggest), 3.5f);
  // The opening starts at radius 0.675 (scale 1 plus the default size step) and gains 0.175
  // per growth step: the biggest food must take several steps to fit.
  EXPECT_GE((Footprint(*biggest) / 2 - 0.675f) / 0.175f, 5.0f);
  // Food at least twice as wide as another is worth more.
  for (const auto& a : all)
    for (const auto& b : all)
      if (Footprint(a) >= 2.0f * Footprint(b)) {
        // Widths of 0.5 and 1.0 are compared, while 0.5 and 0.9 are not, so kinds of similar size
        // may have their rewards in either order. A kind is not compared with itself, because its
        // width is above 0.
        EXPECT_GT(a.RewardAmount, b.RewardAmount) << ToString(a.Type) << " vs " << ToString(b.Type);
      }
}

TEST(CollectableCatalogTest, FindOnAnEmptyCatalogOrAnInvalidValueIsNull) {
  CollectableCatalog empty;
  EXPECT_EQ(empty.Find(CollectableType::Apple), nullptr);
  CollectableCatalog catalog;
  ASSERT_TRUE(CollectableCatalog::Load(kKindsPath, catalog));
  // Values past either end must give null and not index outside the list.
  EXPECT_EQ(catalog.Find(static_cast<CollectableType>(64)), nullptr);
  EXPECT_EQ(catalog.Find(static_cast<CollectableType>(-3)), nullptr);
  // Scene code fills the finishing model through the mutable look-up.
  catalog.Find(CollectableType::Pizza)->BonusGameModel = [](engine::World& w) -> engine::Object& {
    return w.CreateObject("Pizza");
  };
  EXPECT_TRUE(catalog.Find(CollectableType::Pizza)->BonusGameModel);
}

// Gives each test its own directory and a freshly parsed copy of the shipped kinds, so edits and
// written files do not leak from one test to the next.
class CollectableCatalogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string made = (fs::temp_directory_path() / "vimmo-kinds-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the final
    // name is known only after the call.
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    dir = made;
    path = (dir / "kinds.json").string();
    std::ifstream in(kKindsPath);
    shipped = nlohmann::json::parse(in);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The stream is a temporary that is destroyed at the end of the statement. That flushes and
  // closes the file before a Load on the next line reads it.
  void Write(const std::string& text) const { std::ofstream(path, std::ios::trunc) << text; }

  fs::path dir;
  std::string path;
  nlohmann::json shipped;
};

TEST_F(CollectableCatalogFileTest, MalformedKindsNameTheKindAndTheField) {
  using Edit = std::function<void(nlohmann::json&)>;
  // One edit to the valid kinds and the error it must cause. The expected text is the part after
  // the file's path, which is known only at run time.
  struct Case {
    const char* what;
    Edit edit;
    const char* expected;
  };
  // The kind number in a message is its position in the file. The name in brackets appears only
  // once the type has been read, which is why a bad "Type" gives plain "kind 3" and a bad reward
  // gives "kind 12 (Leek)".
  const Case cases[] = {
      {"reward is text", [](auto& j) { j["kinds"][12]["RewardAmount"] = "lots"; },
       ": kind 12 (Leek): field \"RewardAmount\" must be a number"},
      {"reward negative", [](auto& j) { j["kinds"][12]["RewardAmount"] = -1; },
       ": kind 12 (Leek): field \"RewardAmount\" must be above 0"},
      {"reward missing", [](auto& j) { j["kinds"][1].erase("RewardAmount"); },
       ": kind 1 (Cherry): field \"RewardAmount\" is missing"},
      {"unknown type", [](auto& j) { j["kinds"][3]["Type"] = "Watermelon"; },
       ": kind 3: field \"Type\" names no food kind: \"Watermelon\""},
      {"type not text", [](auto& j) { j["kinds"][3]["Type"] = 3; }, ": kind 3: field \"Type\" must be a string"},
      {"duplicate type", [](auto& j) { j["kinds"][5]["Type"] = "Apple"; },
       ": kind 5 (Apple): field \"Type\" repeats kind 0"},
      {"kind missing", [](auto& j) { j["kinds"].erase(63); }, ": kinds missing: Sushi_15"},
      {"two kinds missing",
       [](auto& j) {
         // The higher index goes first. Erasing 2 first would move the later kinds down by one,
         // and 61 would then hit Sushi_14 instead of FF_9.
         j["kinds"].erase(61);
         j["kinds"].erase(2);
       },
       ": kinds missing: Banana, FF_9"},
      {"kind not an object", [](auto& j) { j["kinds"][7] = 7; }, ": kind 7: must be an object"},
      {"colour too short",
       [](auto& j) {
         j["kinds"][0]["ApproxColor"] = {1, 0, 0};
       },
       ": kind 0 (Apple): field \"ApproxColor\" must be a list of 4 numbers from 0 to 1"},
      {"colour out of range",
       [](auto& j) {
         j["kinds"][0]["ApproxColor"] = {2, 0, 0, 1};
       },
       ": kind 0 (Apple): field \"ApproxColor\" must be a list of 4 numbers from 0 to 1"},
      {"mass zero", [](auto& j) { j["kinds"][4]["mass"] = 0; }, ": kind 4 (Coconut): field \"mass\" must be above 0"},
      {"no parts", [](auto& j) { j["kinds"][0]["parts"] = nlohmann::json::array(); },
       ": kind 0 (Apple): field \"parts\" must be a list of 1 to 10 parts"},
      {"eleven parts",
       [](auto& j) {
         // Repeats the first part until there are eleven, one over the limit. The copies are valid
         // parts, so only their number can be at fault.
         auto& parts = j["kinds"][0]["parts"];
         while (parts.size() < 11) parts.push_back(parts[0]);
       },
       ": kind 0 (Apple): field \"parts\" must be a list of 1 to 10 parts"},
      {"parts an object", [](auto& j) { j["kinds"][0]["parts"] = nlohmann::json::object(); },
       ": kind 0 (Apple): field \"parts\" must be a list of 1 to 10 parts"},
      {"unknown part shape", [](auto& j) { j["kinds"][1]["parts"][0]["shape"] = "pyramid"; },
       ": kind 1 (Cherry): part 0: field \"shape\" must be \"box\", \"sphere\", \"cylinder\", \"capsule\", "
       "\"cone\", \"torus\", \"wedge\", \"dome\", \"rounded_box\" or \"frustum\", not \"pyramid\""},
      {"negative part size",
       [](auto& j) {
         j["kinds"][1]["parts"][1]["size"] = {0.1, -1, 0.1};
       },
       ": kind 1 (Cherry): part 1: field \"size\" must be a list of 3 numbers above 0"},
      {"part offset missing", [](auto& j) { j["kinds"][1]["parts"][2].erase("offset"); },
       ": kind 1 (Cherry): part 2: field \"offset\" is missing"},
      {"part rotation of text",
       [](auto& j) {
         j["kinds"][1]["parts"][0]["rotation"] = {"a", 0, 0};
       },
       ": kind 1 (Cherry): part 0: field \"rotation\" must be a list of 3 numbers"},
      {"part not an object", [](auto& j) { j["kinds"][1]["parts"][0] = "sphere"; },
       ": kind 1 (Cherry): part 0: must be an object"},
      {"collider missing", [](auto& j) { j["kinds"][9].erase("collider"); },
       ": kind 9 (Onion): field \"collider\" is missing"},
      {"collider a list",
       [](auto& j) {
         j["kinds"][9]["collider"] = {1, 2};
       },
       ": kind 9 (Onion): field \"collider\" must be an object"},
      {"cone collider", [](auto& j) { j["kinds"][9]["collider"]["shape"] = "cone"; },
       ": kind 9 (Onion): collider: field \"shape\" must be \"box\", \"sphere\", \"cylinder\" or \"capsule\", "
       "not \"cone\""},
      {"collider too thin",
       [](auto& j) {
         // 0.05 is above 0 but under the collider's minimum of 0.1. The next case uses 0 and gets
         // the "above 0" message, so that check comes before the minimum.
         j["kinds"][9]["collider"]["size"] = {0.4, 0.05, 0.4};
       },
       ": kind 9 (Onion): collider: field \"size\" must be at least 0.1 on every axis"},
      {"collider size zero",
       [](auto& j) {
         j["kinds"][9]["collider"]["size"] = {0.4, 0, 0.4};
       },
       ": kind 9 (Onion): collider: field \"size\" must be a list of 3 numbers above 0"},
      {"collider centre of 2",
       [](auto& j) {
         j["kinds"][9]["collider"]["center"] = {0, 0.2};
       },
       ": kind 9 (Onion): collider: field \"center\" must be a list of 3 numbers"},
      {"kinds missing", [](auto& j) { j = nlohmann::json::object(); }, ": field \"kinds\" is missing"},
      {"kinds an object", [](auto& j) { j["kinds"] = nlohmann::json::object(); }, ": field \"kinds\" must be a list"},
      {"top is a list", [](auto& j) { j = nlohmann::json::array(); }, ": the food kinds must be a JSON object"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one edit cannot hide or cause the error of a later one.
    nlohmann::json j = shipped;
    c.edit(j);
    Write(j.dump());
    CollectableCatalog catalog;
    const auto st = CollectableCatalog::Load(path, catalog);
    ASSERT_FALSE(st) << c.what;
    // The whole message is compared, path included, so a change of wording in the loader must be
    // repeated in the table.
    EXPECT_EQ(st.error(), path + c.expected) << c.what;
    // The catalog was empty before the call and must stay so: kinds read before the faulty one may
    // not show up in it.
    EXPECT_TRUE(catalog.All().empty()) << c.what;
  }
}

TEST_F(CollectableCatalogFileTest, UnreadableFilesFailWithTheirName) {
  // The text is 11 characters long and ends inside the open list, which gives the column in the
  // message below.
  Write("{\"kinds\": [");
  CollectableCatalog catalog;
  auto st = CollectableCatalog::Load(path, catalog);
  ASSERT_FALSE(st);
  // The part after the column is the JSON library's own wording, so a different release of the
  // library may need a change here.
  EXPECT_EQ(st.error(), path +
                            ": not valid JSON at line 1, column 11: syntax error while parsing value - "
                            "unexpected end of input; expected '[', '{', or a literal");
  st = CollectableCatalog::Load((dir / "absent.json").string(), catalog);
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error(), (dir / "absent.json").string() + ": cannot open the file");
}

TEST_F(CollectableCatalogFileTest, AFailedLoadKeepsTheCatalogItHad) {
  CollectableCatalog catalog;
  ASSERT_TRUE(CollectableCatalog::Load(kKindsPath, catalog));
  nlohmann::json j = shipped;
  // Forty good kinds come before this one. A loader that wrote straight into the catalog would
  // have replaced them by the time it failed.
  j["kinds"][40]["mass"] = "heavy";
  Write(j.dump());
  ASSERT_FALSE(CollectableCatalog::Load(path, catalog));
  ASSERT_EQ(catalog.All().size(), static_cast<std::size_t>(kCollectableTypeCount));
  EXPECT_EQ(catalog.Find(CollectableType::HotDog)->Type, CollectableType::HotDog);
}

TEST_F(CollectableCatalogFileTest, FileOrderDoesNotMatterAndOptionalRotationDefaultsToZero) {
  nlohmann::json j = shipped;
  std::reverse(j["kinds"].begin(), j["kinds"].end());
  // Reversing the 64 kinds moves index 0 to 63, so Apple is the last entry here.
  j["kinds"][63]["parts"][2]["rotation"] = {0, 45, 0};  // Apple's leaf
  Write(j.dump());
  CollectableCatalog catalog;
  const auto st = CollectableCatalog::Load(path, catalog);
  ASSERT_TRUE(st) << st.error();
  // The list comes back in enumeration order although the file was written backwards, so looking
  // up a kind does not depend on the file.
  EXPECT_EQ(catalog.All().front().Type, CollectableType::Apple);
  EXPECT_EQ(catalog.All().back().Type, CollectableType::Sushi_15);
  EXPECT_EQ(catalog.Find(CollectableType::Sushi_15)->Parts[0].Rotation, glm::vec3(0.0f));
  EXPECT_EQ(catalog.Find(CollectableType::Apple)->Parts[2].Rotation, glm::vec3(0, 45, 0));
  EXPECT_EQ(catalog.Find(CollectableType::Apple)->Parts[0].Shape, FoodPartShape::Sphere);
}

}  // namespace
