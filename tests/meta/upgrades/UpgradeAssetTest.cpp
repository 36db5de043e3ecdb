// The upgrade assets: the three shipped files, and errors that name the file and the field.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "meta/upgrades/UpgradeAssets.h"

namespace {

using Taloro::UpgradeSystem::LoadUpgradeAssets;
using Taloro::UpgradeSystem::Upgrade;
using ::testing::HasSubstr;

const std::string kShippedDir = std::string(VIMMO_ASSETS_DIR) + "/upgrades";

// Gives each test its own directory, named after the running test, so it must be called from
// inside a test: elsewhere there is no current test info. An existing directory is reused with its
// old files, which is why Write truncates.
std::string TempDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::path(::testing::TempDir()) / (std::string("vimmo-upgrades-") + info->name());
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Returns the path exactly as it was joined, because the tests search for this same text in error
// messages. The unnamed stream closes before the return, so the file is complete when it is
// loaded.
std::string Write(const std::string& dir, const std::string& name, const std::string& text) {
  std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::trunc) << text;
  return path;
}

// Builds a complete upgrade and appends the given fields after the base ones. To override a base
// value, pass the same key again: Asset with "MaxLevel": 2.5 holds MaxLevel twice, first 10 and
// then 2.5, and the tests rely on the later one being read.
std::string Asset(const std::string& fields) {
  std::string base = R"("UpgradeID": "Upgrade_speed", "UpgradeName": "Speed", "MinLevel": 1, "MaxLevel": 10,)"
                     R"( "BonusIncrement": 0.6, "DefaultPrice": 25, "PriceIncrement": 25)";
  return "{" + base + (fields.empty() ? "" : ", " + fields) + "}";
}

// The loaded order matters as well as the content, since the panel pairs its rows with upgrades by
// position: size, speed, time limit.
TEST(UpgradeAsset, TheShippedUpgradesLoadInPanelOrder) {
  std::vector<std::shared_ptr<const Upgrade>> upgrades;
  const auto st = LoadUpgradeAssets(kShippedDir, upgrades);
  ASSERT_TRUE(st.ok()) << st.error();
  ASSERT_EQ(upgrades.size(), 3u);
  EXPECT_EQ(upgrades[0]->UpgradeID, "Upgrade_size");
  EXPECT_EQ(upgrades[1]->UpgradeID, "Upgrade_speed");
  EXPECT_EQ(upgrades[2]->UpgradeID, "Upgrade_time_limit");
  EXPECT_FLOAT_EQ(upgrades[1]->BonusIncrement, 0.6f);
  for (const auto& u : upgrades) {
    SCOPED_TRACE(u->UpgradeID);
    EXPECT_EQ(u->MinLevel, 1) << "a reset matches a fresh install";
    // A level's payout of about 150 coins buys one or two first steps.
    EXPECT_LE(u->PriceAt(1), 75.0f);
    // The first two steps together may cost at most 300, about two such payouts.
    EXPECT_LE(u->PriceAt(1) + u->PriceAt(2), 300.0f);
  }
  EXPECT_LE(upgrades[0]->MaxLevel, 8) << "the camera zooms out for size levels up to 8";
}

TEST(UpgradeAsset, ReadsEveryField) {
  const std::string dir = TempDir();
  Upgrade u;
  const auto st = Upgrade::Load(
      Write(dir, "u.json", Asset(R"("UpgradeDescription": "Faster", "UpgradeIcon": "speed", "DefaultBonus": 2)")), u);
  ASSERT_TRUE(st.ok()) << st.error();
  EXPECT_EQ(u.UpgradeName, "Speed");
  EXPECT_EQ(u.UpgradeDescription, "Faster");
  EXPECT_EQ(u.UpgradeIcon, "speed");
  EXPECT_EQ(u.MaxLevel, 10);
  EXPECT_FLOAT_EQ(u.DefaultBonus, 2.0f);
  // The price at a level is DefaultPrice plus level times PriceIncrement: 25 + 3 * 25 = 100.
  EXPECT_FLOAT_EQ(u.PriceAt(3), 100.0f);
}

TEST(UpgradeAsset, BadFilesAreRejectedNamingTheFileAndTheField) {
  struct Case {
    const char* name;
    std::string text;
    const char* mentions;
  };
  // Most cases spoil one field of a valid asset. The one without an id is written out in full,
  // because Asset always includes the id. The max-zero case lowers MinLevel to 0 as well: with the
  // base value of 1, a MaxLevel of 0 would also be below the minimum, and the other message could
  // appear instead.
  const std::vector<Case> cases = {
      {"not-json", "{\"UpgradeID\": ", "not valid JSON"},
      {"list", "[]", "must be a JSON object"},
      {"no-id",
       R"({"UpgradeName": "Speed", "MinLevel": 1, "MaxLevel": 2, "BonusIncrement": 1, "DefaultPrice": 1, "PriceIncrement": 1})",
       "\"UpgradeID\" is missing"},
      {"empty-name", Asset(R"("UpgradeName": "")"), "\"UpgradeName\" must not be empty"},
      {"fractional-level", Asset(R"("MaxLevel": 2.5)"), "\"MaxLevel\" must be a whole number"},
      {"max-below-min", Asset(R"("MinLevel": 5, "MaxLevel": 4)"), "\"MaxLevel\" must not be below MinLevel"},
      {"max-zero", Asset(R"("MinLevel": 0, "MaxLevel": 0)"), "\"MaxLevel\" must be at least 1"},
      {"negative-min", Asset(R"("MinLevel": -1)"), "\"MinLevel\" must be 0 or more"},
      {"negative-price", Asset(R"("DefaultPrice": -10)"),
       "\"DefaultPrice\" must lie within 0 and 10000000 coins, not -10"},
      {"negative-increment", Asset(R"("PriceIncrement": -1)"),
       "\"PriceIncrement\" must lie within 0 and 10000000 coins, not -1"},
      {"text-price", Asset(R"("DefaultPrice": "cheap")"), "\"DefaultPrice\" must be a number"},
      {"typo", Asset(R"("MaxLevels": 3)"), "\"MaxLevels\" is not a field of an upgrade"},
  };
  const std::string dir = TempDir();
  for (const Case& c : cases) {
    const std::string path = Write(dir, std::string(c.name) + ".json", c.text);
    Upgrade u;
    // A marker that a failed load must leave in place: the caller's object is not to be changed by
    // a file that is rejected, even when its name field was readable.
    u.UpgradeName = "untouched";
    const auto st = Upgrade::Load(path, u);
    ASSERT_FALSE(st.ok()) << c.name;
    EXPECT_THAT(st.error(), HasSubstr(path)) << c.name;
    EXPECT_THAT(st.error(), HasSubstr(c.mentions)) << c.name;
    EXPECT_EQ(u.UpgradeName, "untouched") << c.name;
  }
}

TEST(UpgradeAsset, EachFileMustCarryTheIdItIsNamedAfter) {
  // This overload takes the ids to load and looks for a file named after each one. The file
  // written here is valid in itself, so only the mismatch between its name and its id can make the
  // load fail.
  const std::string dir = TempDir();
  const std::string path = Write(dir, "Upgrade_size.json", Asset(""));  // says Upgrade_speed
  std::vector<std::shared_ptr<const Upgrade>> upgrades;
  const auto st = LoadUpgradeAssets(dir, {"Upgrade_size"}, upgrades);
  ASSERT_FALSE(st.ok());
  EXPECT_THAT(st.error(), HasSubstr(path));
  EXPECT_THAT(st.error(), HasSubstr("\"UpgradeID\" is \"Upgrade_speed\""));
  // The caller's list stays empty on failure, so no partly loaded set of upgrades can be used.
  EXPECT_TRUE(upgrades.empty());

  // No test writes this file into this directory, so the load fails on opening it, and the error
  // must still give the full path.
  EXPECT_THAT(LoadUpgradeAssets(dir, {"Upgrade_time_limit"}, upgrades).error(),
              HasSubstr(dir + "/Upgrade_time_limit.json: cannot open"));
}

}  // namespace
