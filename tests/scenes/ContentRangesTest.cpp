// Numbers in the content that the game adds, multiplies or waits on are checked at start:
// a value out of its range stops the start with the file and the field.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/ContentCheck.h"

namespace fs = std::filesystem;

namespace {

// Runs the content check against a private copy of the shipped assets, breaking one thing at a
// time. SetUp lays the copy out in a temporary directory and TearDown deletes it, so the real
// assets are never written. The test goes through a table of cases: each changes one JSON file
// through Edit, expects CheckContent to fail with a given message, then puts the file's bytes back
// for the next case.
class ContentRangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's copy.
    assets = fs::temp_directory_path() / ("vimmo-ranges-" + std::to_string(::getpid()));
    // Clears what a killed run may have left under the same id: the copy below does not overwrite,
    // so an existing file would make it throw.
    fs::remove_all(assets);
    fs::copy(VIMMO_ASSETS_DIR, assets, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(assets); }
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    const fs::path path = assets / file;
    // The input stream is a temporary that closes with this statement, before the same path is
    // truncated for writing.
    auto j = nlohmann::json::parse(std::ifstream(path));
    change(j);
    std::ofstream(path) << j.dump(2);
  }
  fs::path assets;
};

TEST_F(ContentRangesTest, AValueOutOfItsRangeStopsTheStartNamingTheFileAndField) {
  using Change = std::function<void(nlohmann::json&)>;
  const struct {
    const char* file;
    Change change;
    // Matched as a substring, so a case may stop before the offending value, as with 1e30, or
    // include it, as with -5.
    const char* message;
  } cases[] = {
      {"upgrades/Upgrade_size.json", [](auto& j) { j["DefaultPrice"] = 1e30; },
       "Upgrade_size.json: field \"DefaultPrice\" must lie within 0 and 10000000 coins"},
      {"upgrades/Upgrade_size.json", [](auto& j) { j["PriceIncrement"] = -5; },
       "Upgrade_size.json: field \"PriceIncrement\" must lie within 0 and 10000000 coins, not -5"},
      // Each price is in range, but the price at the top level is not.
      {"upgrades/Upgrade_speed.json",
       [](auto& j) {
         // 1000 is the highest MaxLevel accepted and 100000 is far below 10000000, so each field
         // passes alone; about a thousand steps of 100000 come to some 100000000 coins.
         j["MaxLevel"] = 1000;
         j["PriceIncrement"] = 100000;
       },
       "Upgrade_speed.json: field \"PriceIncrement\" makes the price at MaxLevel"},
      {"upgrades/Upgrade_speed.json", [](auto& j) { j["MaxLevel"] = 2147483647; },
       "Upgrade_speed.json: field \"MaxLevel\" must lie within 1 and 1000"},
      {"upgrades/Upgrade_time_limit.json", [](auto& j) { j["BonusIncrement"] = 1e20; },
       "Upgrade_time_limit.json: field \"BonusIncrement\" must lie within -10000 and 10000"},
      {"map/level_map.json", [](auto& j) { j["Entries"][4]["GoldReward"] = 2000000000; },
       "level_map.json: Entries[4]: field \"GoldReward\" must lie within 0 and 1000000 coins, not 2000000000"},
      {"map/level_map.json", [](auto& j) { j["Entries"][0]["GemReward"] = -1; },
       "level_map.json: Entries[0]: field \"GemReward\" must lie within 0 and 1000000 gems"},
      {"food/kinds.json", [](auto& j) { j["kinds"][0]["RewardAmount"] = 3.4e38; },
       "kinds.json: kind 0 (Apple): field \"RewardAmount\" must lie within 0 and 10000 points"},
      {"ads/simulated_network.json", [](auto& j) { j["showSeconds"] = 3.4e38; },
       "simulated_network.json: showSeconds must lie within 0 and 3600 seconds"},
      {"ads/simulated_network.json", [](auto& j) { j["latencySeconds"] = 1e9; },
       "simulated_network.json: latencySeconds must lie within 0 and 3600 seconds"},
      {"ads/simulated_network.json", [](auto& j) { j["rewardAmount"] = 1e12; },
       "simulated_network.json: rewardAmount must lie within 0 and 1000000"},
      {"ads/ads_data.json", [](auto& j) { j["AdsManager"]["NormalInterstitialDelay"] = 1e30; },
       "ads_data.json: AdsManager: field \"NormalInterstitialDelay\" must lie within 0 and 86400 seconds"},
  };
  // Without this baseline, a failure below could come from the shipped files and not from the
  // edit.
  ASSERT_TRUE(scenes::CheckContent(assets.string()).ok()) << "the shipped content is in range";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Taken before Edit, which reformats the whole file.
    const std::string original = [&] {
      std::ifstream in(assets / c.file);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    Edit(c.file, c.change);
    const auto st = scenes::CheckContent(assets.string());
    // EXPECT, not ASSERT, so a failing case still reaches the restore below.
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.error().find(c.message), std::string::npos) << st.error();
    // Several cases share a file; a bad value left behind could be reported in place of the next
    // one.
    std::ofstream(assets / c.file) << original;
  }
}

}  // namespace
