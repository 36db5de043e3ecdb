/*
 * Checks that SkinCatalog::Load accepts the shipped skins.json and rejects faulty catalogs with an
 * error that names the file and the cause. The faulty catalogs are put together from single-skin
 * JSON fragments, joined by commas into a hole list and a pet list and written to a temporary
 * file. They are loaded with the fixed defaults skin_classic and pet_cat, so a catalog without
 * either of these also counts as faulty.
 */
#include "meta/skins/SkinCatalog.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/services/TempDir.h"

namespace {

// Returns one entry without a trailing comma, so callers join entries themselves. The id and shape
// go in unescaped and must not hold quotes or backslashes.
std::string Skin(const std::string& id, int price, const std::string& shape) {
  return R"({"ItemID": ")" + id + R"(", "Price": )" + std::to_string(price) +
         R"(, "Look": {"Color": [1, 1, 1, 1], "Shape": ")" + shape + R"("}})";
}

TEST(SkinCatalogTest, TheShippedSkinsLoadWithTheirDefaults) {
  SkinCatalog c;
  const auto st = SkinCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/skins/skins.json", "skin_classic", "pet_cat", c);
  ASSERT_TRUE(st.ok()) << st.error();
  EXPECT_GE(c.HoleSkins.size(), 6u);
  EXPECT_GE(c.PetSkins.size(), 4u);
  EXPECT_EQ(c.HoleSkins.front()->Price, 0);
}

TEST(SkinCatalogTest, ABadEntryIsRejectedNamingTheFileAndTheField) {
  struct Case {
    std::string holes, pets, mentions;
  };
  const std::string cat = Skin("pet_cat", 0, "round");
  const std::string classic = Skin("skin_classic", 0, "ring");
  // The first id holds "...", which the shop uses to join the purchased ids in one string. Hole
  // and pet ids share that string, so an id repeated across the two lists is rejected too.
  const Case cases[] = {
      {Skin("skin...two", 5, "ring") + "," + classic, cat, "ItemID"},
      {classic + "," + Skin("skin_classic", 5, "ring"), cat, "listed twice"},
      {classic + "," + Skin("skin_cheap", -1, "ring"), cat, "Price"},
      {classic + "," + Skin("skin_odd", 5, "blob"), cat, "Shape"},
      {Skin("skin_other", 0, "ring"), cat, "default hole skin"},
      {classic, Skin("pet_dog", 0, "round"), "default pet"},
      {classic, cat + "," + Skin("skin_classic", 3, "round"), "listed twice"},
      {"", cat, "HoleSkins"},
  };
  servicestest::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.File("skins.json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Opening truncates, so each case replaces the last.
    std::ofstream(path) << R"({"HoleSkins": [)" << c.holes << R"(], "PetSkins": [)" << c.pets << "]}";
    SkinCatalog out;
    const auto st = SkinCatalog::Load(path, "skin_classic", "pet_cat", out);
    ASSERT_FALSE(st.ok()) << c.holes;
    EXPECT_NE(st.error().find(path), std::string::npos) << st.error();
    EXPECT_NE(st.error().find(c.mentions), std::string::npos) << st.error();
  }
}

}  // namespace
