/*
 * Loads level maps from JSON and checks both outcomes of LevelMapAsset::Load. The shipped file
 * must load and hold a gapless run of levels with rewards. Broken files must give an error that
 * names the path and the faulty field, and must leave the caller's object as it was. The block
 * count derived from the entries is tested on its own, without a file.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "meta/map/LevelMapAsset.h"

namespace {

TEST(LevelMapAssetTest, ShippedMapCoversEveryLevelWithRewards) {
  LevelMapAsset map;
  const auto st = LevelMapAsset::Load(std::string(VIMMO_ASSETS_DIR) + "/map/level_map.json", map);
  ASSERT_TRUE(st) << st.error();
  ASSERT_GE(map.Entries.size(), 30u);
  int withGems = 0;
  for (std::size_t i = 0; i < map.Entries.size(); ++i) {
    // Entry 0 is level 1, entry 1 is level 2 and so on: a gap, a duplicate or a swapped pair fails
    // here.
    EXPECT_EQ(map.Entries[i].LevelIndex, static_cast<int>(i) + 1) << i;
    EXPECT_GT(map.Entries[i].GoldReward, 0) << i;
    withGems += map.Entries[i].GemReward > 0 ? 1 : 0;
  }
  EXPECT_GT(withGems, 0);
  // Each block of the map needs its own slot count, so there must be at least as many counts as
  // blocks.
  EXPECT_GE(static_cast<int>(map.SegmentSlots.size()), map.SegmentCount());
}

TEST(LevelMapAssetTest, SegmentCountRoundsUp) {
  LevelMapAsset map;
  map.ItemsPerSegment = 10;
  for (auto [entries, blocks] : {std::pair{1, 1}, std::pair{10, 1}, std::pair{11, 2}, std::pair{25, 3}}) {
    // Only the number of entries matters for the count, so default entries do. At 10 per block, 10
    // entries fill one block and the 11th opens a second.
    map.Entries.assign(static_cast<std::size_t>(entries), LevelMapData{});
    EXPECT_EQ(map.SegmentCount(), blocks) << entries;
  }
}

class LevelMapAssetErrorTest : public ::testing::Test {
 protected:
  // Writes the text to a temporary file named after the running test, so tests don't overwrite
  // each other's file. The cases of one test reuse the same path in turn.
  std::string Write(const std::string& text) {
    std::string path =
        (std::filesystem::temp_directory_path() /
         ("level_map_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json"))
            .string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(LevelMapAssetErrorTest, BadFilesNameTheFileAndTheField) {
  // A valid entry, so that a case built from it fails for its own defect. In the "need 2" case,
  // two entries at one per block need two slot counts, but the file gives one.
  const std::string entry = R"({"LevelIndex": 1, "GoldReward": 10, "GemReward": 0})";
  struct Case {
    std::string text;
    std::string mentions;
  };
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {"[]", "JSON object"},
      {R"({"SegmentSlots": [10], "Entries": [)" + entry + "]}", "\"ItemsPerSegment\" is missing"},
      {R"({"ItemsPerSegment": 0, "SegmentSlots": [10], "Entries": [)" + entry + "]}", "\"ItemsPerSegment\""},
      {R"({"ItemsPerSegment": 10, "SegmentSlots": [-1], "Entries": [)" + entry + "]}", "\"SegmentSlots\""},
      {R"({"ItemsPerSegment": 10, "SegmentSlots": [10], "Entries": []})", "\"Entries\""},
      {R"({"ItemsPerSegment": 1, "SegmentSlots": [1], "Entries": [)" + entry + "," + entry + "]}", "need 2"},
      {R"({"ItemsPerSegment": 10, "SegmentSlots": [10], "Entries": [{"LevelIndex": 0, "GoldReward": 1, "GemReward": 0}]})",
       "Entries[0]: field \"LevelIndex\""},
      {R"({"ItemsPerSegment": 10, "SegmentSlots": [10], "Entries": [)" + entry +
           R"(, {"LevelIndex": 2, "GoldReward": -5, "GemReward": 0}]})",
       "Entries[1]: field \"GoldReward\""},
      {R"({"ItemsPerSegment": 10, "SegmentSlots": [10], "Entries": [{"LevelIndex": 2, "GoldReward": 5}]})",
       "\"GemReward\" is missing"},
      {R"({"ItemsPerSegment": 10, "SegmentSlots": [10], "Entries": [{"LevelIndex": 2, "GoldReward": 5, "GemReward": -1}]})",
       "\"GemReward\" must lie within 0 and 1000000 gems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Write(c.text);
    LevelMapAsset out;
    // A marker that no case contains: if Load wrote to the object before it had checked the file,
    // the last check would show it.
    out.ItemsPerSegment = 77;
    const auto st = LevelMapAsset::Load(path, out);
    ASSERT_FALSE(st);
    EXPECT_NE(st.error().find(path), std::string::npos) << st.error();
    EXPECT_NE(st.error().find(c.mentions), std::string::npos) << st.error();
    EXPECT_EQ(out.ItemsPerSegment, 77);  // left as it was
  }
}

TEST_F(LevelMapAssetErrorTest, MissingFileIsNamed) {
  LevelMapAsset out;
  const auto st = LevelMapAsset::Load("/nonexistent/level_map.json", out);
  ASSERT_FALSE(st);
  EXPECT_NE(st.error().find("/nonexistent/level_map.json"), std::string::npos);
}

}  // namespace
