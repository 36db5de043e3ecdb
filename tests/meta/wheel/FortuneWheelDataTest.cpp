/*
 * Checks that the wheel's JSON settings load and that unusable ones are refused. The shipped file
 * serves both tests: it must load as it stands, and it is the template from which each bad file is
 * made by changing one value.
 */
#include "meta/wheel/FortuneWheelData.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/services/TempDir.h"

namespace {

TEST(FortuneWheelDataTest, TheShippedWheelHasFifteenSegmentsOfBothCurrencies) {
  FortuneWheelData d;
  const auto st = FortuneWheelData::Load(std::string(VIMMO_ASSETS_DIR) + "/wheel/fortune_wheel.json", d);
  ASSERT_TRUE(st.ok()) << st.error();
  EXPECT_EQ(d.Segments.size(), 15u);
  int gems = 0;
  for (const auto& s : d.Segments) gems += s.IsRegularCurrency ? 0 : 1;
  EXPECT_GT(gems, 0);
  EXPECT_LT(gems, 15);
}

// Values that would make a spin never end or the lights spin the popup without waiting.
TEST(FortuneWheelDataTest, ValuesThatWouldHangTheWheelAreRejectedNamingTheField) {
  nlohmann::json good;
  std::ifstream(std::string(VIMMO_ASSETS_DIR) + "/wheel/fortune_wheel.json") >> good;
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* field;
  };
  // MaxSpinDuration 1 is positive and still refused, so a check for values above zero would not be
  // enough for that field.
  const Case cases[] = {
      {"/MaxSpinSpeed", 0, "MaxSpinSpeed"},
      {"/SpinAcceleration", -1, "SpinAcceleration"},
      {"/Segments", nlohmann::json::array(), "Segments"},
      {"/Segments/0/Amount", 0, "Amount"},
      {"/Segments/0/Currency", "gold", "Currency"},
      {"/Lights/OuterLights", 0, "OuterLights"},
      {"/Lights/InnerLights", 0, "InnerLights"},
      {"/Lights/SpinSpeed", 0, "SpinSpeed"},
      {"/Lights/CycleFlashSpeed", 0, "CycleFlashSpeed"},
      {"/Lights/LightsOnDuration", 0, "LightsOnDuration"},
      {"/MaxSpinDuration", 1, "MaxSpinDuration"},
  };
  servicestest::TempDir dir;
  for (const Case& c : cases) {
    // A fresh copy per case leaves a single bad value in the file, so the field named in the error
    // can only come from this change.
    nlohmann::json bad = good;
    bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
    const std::string path = dir.File("wheel.json");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load opens the file.
    std::ofstream(path) << bad.dump();
    FortuneWheelData d;
    const auto st = FortuneWheelData::Load(path, d);
    ASSERT_FALSE(st.ok()) << c.pointer;
    EXPECT_NE(st.error().find(path), std::string::npos) << st.error();
    EXPECT_NE(st.error().find(c.field), std::string::npos) << st.error();
  }
}

}  // namespace
