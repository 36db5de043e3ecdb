// The simulated network's settings: the JSON asset and the command-line overrides, with
// errors that say what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/ads/SimulatedAdConfig.h"
#include "tests/engine/services/TempDir.h"

namespace {

using engine::SimulatedAdConfig;
using ::testing::HasSubstr;

TEST(SimulatedAdOverrides, SetTheNamedValues) {
  SimulatedAdConfig c;
  // The override names are shorter than the fields: fail sets loadFailRate, and showfail sets
  // showFailRate.
  ASSERT_TRUE(engine::ApplySimulatedAdOverrides("fill=0.5,latency=1.5,fail=0.2,showfail=0.1,reward=0", c));
  EXPECT_FLOAT_EQ(c.fill, 0.5f);
  EXPECT_FLOAT_EQ(c.latencySeconds, 1.5f);
  EXPECT_FLOAT_EQ(c.loadFailRate, 0.2f);
  EXPECT_FLOAT_EQ(c.showFailRate, 0.1f);
  EXPECT_FALSE(c.grantReward);
  // Spaces around names, values and commas are ignored, and flags are written as 0 or 1.
  ASSERT_TRUE(engine::ApplySimulatedAdOverrides(" show = 2 , autoclose=0 , reward=1", c));
  EXPECT_FLOAT_EQ(c.showSeconds, 2.0f);
  EXPECT_FALSE(c.autoClose);
  EXPECT_TRUE(c.grantReward);
  EXPECT_FLOAT_EQ(c.fill, 0.5f);  // untouched by the second string
}

TEST(SimulatedAdOverrides, EmptyTextChangesNothing) {
  SimulatedAdConfig c;
  // A value set beforehand shows that blank text leaves the settings as they are and does not
  // reset them.
  c.fill = 0.3f;
  EXPECT_TRUE(engine::ApplySimulatedAdOverrides("", c));
  EXPECT_TRUE(engine::ApplySimulatedAdOverrides("   ", c));
  EXPECT_FLOAT_EQ(c.fill, 0.3f);
}

TEST(SimulatedAdOverrides, ErrorsSayWhatIsWrongAndChangeNothing) {
  const struct {
    const char* text;
    const char* mentions;
  } kCases[] = {
      {"fill", "\"fill\" needs the form name=value"},
      {"fill=", "fill: \"\" is not a number"},
      {"fill=abc", "fill: \"abc\" is not a number"},
      {"fill=0.5x", "is not a number"},
      {"fill=nan", "is not a number"},
      {"latency=inf", "is not a number"},
      {"fill=1.5", "fill must lie within 0 and 1"},
      {"fail=-0.1", "fail must lie within 0 and 1"},
      {"showfail=2", "showfail must lie within 0 and 1"},
      {"latency=-1", "latency must lie within 0 and 3600 seconds, not -1"},
      {"show=-2", "show must lie within 0 and 3600 seconds, not -2"},
      {"show=3.4e38", "show must lie within 0 and 3600 seconds, not 3.4e38"},
      {"reward=2", "reward must be 0 or 1"},
      {"reward=0.5", "reward must be 0 or 1"},
      {"speed=3", "unknown setting \"speed\""},
      {"fill=0.5,fill=0.6", "\"fill\" is given twice"},
      {"fill=0.5,", "an empty setting"},
      {",fill=0.5", "an empty setting"},
      {"fill=0.5,,reward=1", "an empty setting"},
      {"=3", "unknown setting \"\""},
  };
  for (const auto& c : kCases) {
    SimulatedAdConfig config;
    // No case sets 0.25, so the check at the end catches a partial write. For example,
    // "fill=0.5,fill=0.6" starts with a valid setting, yet fill must still be 0.25 once the repeat
    // is refused.
    config.fill = 0.25f;
    const auto st = engine::ApplySimulatedAdOverrides(c.text, config);
    ASSERT_FALSE(st) << c.text;
    EXPECT_THAT(st.error(), HasSubstr(c.mentions)) << c.text;
    // Besides the cause, the message quotes the whole text as given, spaces and commas included.
    EXPECT_THAT(st.error(), HasSubstr(std::string("ads settings \"") + c.text + "\"")) << c.text;
    EXPECT_FLOAT_EQ(config.fill, 0.25f) << c.text;
  }
}

TEST(SimulatedAdConfigFile, TheShippedAssetLoadsAndIsSensible) {
  SimulatedAdConfig c;
  // The asset directory is a macro that the build must define as a string literal, so the test
  // does not depend on the working directory.
  const std::string path = std::string(VIMMO_ASSETS_DIR) + "/ads/simulated_network.json";
  const auto st = engine::LoadSimulatedAdConfig(path, c);
  // These are loose bounds and not exact values, so the asset can be tuned without editing the
  // test. It must still be able to fill, stay on screen for some time and grant rewards.
  ASSERT_TRUE(st) << st.error();
  EXPECT_GT(c.fill, 0.0f);
  EXPECT_GT(c.showSeconds, 0.0f);
  EXPECT_TRUE(c.grantReward);
}

TEST(SimulatedAdConfigFile, ReadsEveryField) {
  servicestest::TempDir dir;
  const std::string path = dir.File("net.json");
  // The whole numbers given for latencySeconds, showSeconds and rewardAmount must be read into
  // floating-point fields as well.
  servicestest::WriteAll(path, R"({"fill": 0.7, "latencySeconds": 2, "loadFailRate": 0.1, "showFailRate": 0.05,
    "grantReward": false, "showSeconds": 4, "rewardType": "gems", "rewardAmount": 3, "autoClose": false})");
  SimulatedAdConfig c;
  ASSERT_TRUE(engine::LoadSimulatedAdConfig(path, c));
  EXPECT_FLOAT_EQ(c.fill, 0.7f);
  EXPECT_FLOAT_EQ(c.latencySeconds, 2.0f);
  EXPECT_FLOAT_EQ(c.loadFailRate, 0.1f);
  EXPECT_FLOAT_EQ(c.showFailRate, 0.05f);
  EXPECT_FALSE(c.grantReward);
  EXPECT_FLOAT_EQ(c.showSeconds, 4.0f);
  EXPECT_EQ(c.rewardType, "gems");
  EXPECT_DOUBLE_EQ(c.rewardAmount, 3.0);
  EXPECT_FALSE(c.autoClose);
}

TEST(SimulatedAdConfigFile, ErrorsNameTheFileAndTheField) {
  // Holds five fields but not fill, so a case can add its own fill or leave it out. The reward
  // type, the reward amount and autoClose are absent too, and no case expects a complaint about
  // them. Cases that need a bad value in one of these five spell out the whole object instead.
  const std::string base =
      R"("latencySeconds": 1, "loadFailRate": 0, "showFailRate": 0, "grantReward": true, "showSeconds": 5)";
  const struct {
    std::string text;
    const char* mentions;
  } kCases[] = {
      {"{ oops", "not valid JSON"},
      {"[1, 2]", "must hold a JSON object"},
      {"{" + base + "}", "field \"fill\" is missing"},
      {R"({"fill": "full", )" + base + "}", "field \"fill\" must be a number"},
      {R"({"fill": 1.5, )" + base + "}", "fill must lie within 0 and 1"},
      {R"({"fill": 1, "latencySeconds": -1, "loadFailRate": 0, "showFailRate": 0, "grantReward": true, "showSeconds": 5})",
       "latencySeconds must lie within 0 and 3600 seconds"},
      {R"({"fill": 1, "grantReward": 1, "latencySeconds": 1, "loadFailRate": 0, "showFailRate": 0, "showSeconds": 5})",
       "field \"grantReward\" must be true or false"},
      {R"({"fill": 1, "filll": 1, )" + base + "}", "unknown field \"filll\""},
  };
  servicestest::TempDir dir;
  // One path serves all cases, as WriteAll truncates the file and so replaces the previous text.
  const std::string path = dir.File("net.json");
  for (const auto& c : kCases) {
    servicestest::WriteAll(path, c.text);
    SimulatedAdConfig config;
    // As with the overrides, a refused file must leave the settings untouched, even when its own
    // fill is valid, as in the case with the unknown field, where fill is 1.
    config.fill = 0.25f;
    const auto st = engine::LoadSimulatedAdConfig(path, config);
    ASSERT_FALSE(st) << c.text;
    EXPECT_THAT(st.error(), HasSubstr(c.mentions)) << c.text;
    // The path in the message tells the reader which file to mend.
    EXPECT_THAT(st.error(), HasSubstr(path)) << c.text;
    EXPECT_FLOAT_EQ(config.fill, 0.25f) << c.text;
  }
  SimulatedAdConfig config;
  // This file was never written, so loading fails at opening, before any JSON is parsed.
  EXPECT_THAT(engine::LoadSimulatedAdConfig(dir.File("missing.json"), config).error(), HasSubstr("cannot open"));
}

}  // namespace
