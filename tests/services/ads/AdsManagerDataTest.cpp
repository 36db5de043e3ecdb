// The ads asset: the shipped file, and errors that name the file and the field.
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/ads/AdsManager.h"
#include "services/ads/AdsManagerData.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kShipped = std::string(VIMMO_ASSETS_DIR) + "/ads/ads_data.json";

// Writes the text to a file named after the case and returns its path. The stream is a temporary
// that closes at the end of its statement, so the content is on disk before a loader opens it;
// trunc replaces what an earlier run left.
std::string WriteTemp(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::path(::testing::TempDir()) / ("vimmo-ads-" + name + ".json");
  std::ofstream(path, std::ios::trunc) << text;
  return path.string();
}

// InterstialID is the spelling the loader expects. The "typo" case below uses the longer spelling
// and is rejected, so the key must stay as it is here.
const char* kValidPlatform = R"({"AppID": "a", "InterstialID": "i", "BannerID": "b", "RewardedID": "r"})";

// Joins the sections into one JSON object. The extra text goes in front of "Android", so it has to
// bring its own comma, as in "Web": {}, with the comma at its end.
std::string File(const std::string& android, const std::string& ios, const std::string& manager,
                 const std::string& extra = "") {
  return "{" + extra + R"("Android": )" + android + R"(, "IOS": )" + ios + R"(, "AdsManager": )" + manager + "}";
}

// The three delays differ, so a loader or ApplyTo that swapped two of them would fail the test
// that reads them back.
const char* kValidManager =
    R"({"NormalInterstitialDelay": 90, "MediumInterstitialDelay": 60, "ShortInterstitialDelay": 30, "DebugTestSuit": true})";

TEST(AdsManagerData, TheShippedAssetLoadsWithTheSampleAdUnits) {
  AdsManagerData data;
  const auto st = AdsManagerData::Load(kShipped, data);
  ASSERT_TRUE(st.ok()) << st.error();
  ASSERT_TRUE(data.Ads);
  const AdsData::PlatformSpecific& used = data.Ads->GetPlatformCredentials();
  // Compares addresses, not text: the credentials in use are the Android entry itself and not a
  // copy of it.
  EXPECT_EQ(&used, &data.Ads->Android);
  for (const std::string* id : {&used.InterstialID, &used.BannerID, &used.RewardedID, &data.Ads->IOS.RewardedID})
    EXPECT_THAT(*id, StartsWith("ca-app-pub-3940256099942544/")) << "Google's public test units";
  // The shipped delays must fall strictly from normal through medium to short; two equal values
  // fail.
  EXPECT_GT(data.NormalInterstitialDelay, data.MediumInterstitialDelay);
  EXPECT_GT(data.MediumInterstitialDelay, data.ShortInterstitialDelay);
  EXPECT_FALSE(data.DebugTestSuit);
}

TEST(AdsManagerData, AppliesItsValuesToTheManager) {
  AdsManagerData data;
  ASSERT_TRUE(AdsManagerData::Load(WriteTemp("apply", File(kValidPlatform, kValidPlatform, kValidManager)), data).ok());
  // A bare manager without a world is enough, because ApplyTo is checked here only for the fields
  // it sets.
  AdsManager manager;
  data.ApplyTo(manager);
  EXPECT_EQ(manager.NormalInterstitialDelay, 90.0f);
  EXPECT_EQ(manager.MediumInterstitialDelay, 60.0f);
  EXPECT_EQ(manager.ShortInterstitialDelay, 30.0f);
  EXPECT_TRUE(manager.DebugTestSuit);
  // The manager must hold the very object that was loaded, not another one with equal content.
  EXPECT_EQ(manager.AdsData, data.Ads);
  EXPECT_EQ(manager.AdsData->Android.RewardedID, "r");
}

TEST(AdsManagerData, BadFilesAreRejectedNamingTheFileAndTheField) {
  // The text is a std::string because most cases are put together at run time; mentions is the
  // part of the error that must appear.
  struct Case {
    const char* name;
    std::string text;
    const char* mentions;
  };
  // Apart from the first two, each case spoils one thing in an otherwise valid file, so the
  // message can be traced to it. The "typo" case both adds an unknown key and lacks InterstialID,
  // and expects the unknown key to be reported.
  const std::vector<Case> cases = {
      {"not-json", "{", "not valid JSON"},
      {"not-object", "[1]", "must be a JSON object"},
      {"no-android", R"({"IOS": )" + std::string(kValidPlatform) + R"(, "AdsManager": )" + kValidManager + "}",
       "\"Android\" is missing"},
      {"android-list", File("[]", kValidPlatform, kValidManager), "\"Android\" must be an object"},
      {"empty-rewarded",
       File(R"({"AppID": "a", "InterstialID": "i", "BannerID": "b", "RewardedID": ""})", kValidPlatform, kValidManager),
       "Android: field \"RewardedID\" must not be empty"},
      {"number-id",
       File(R"({"AppID": "a", "InterstialID": 5, "BannerID": "b", "RewardedID": "r"})", kValidPlatform, kValidManager),
       "\"InterstialID\" must be a string"},
      {"typo",
       File(R"({"AppID": "a", "InterstitialID": "i", "BannerID": "b", "RewardedID": "r"})", kValidPlatform,
            kValidManager),
       "\"InterstitialID\" is not a field"},
      {"ios-missing-id", File(kValidPlatform, R"({"AppID": "a", "InterstialID": "i", "BannerID": "b"})", kValidManager),
       "IOS: field \"RewardedID\" is missing"},
      {"unknown-top", File(kValidPlatform, kValidPlatform, kValidManager, R"("Web": {}, )"), "\"Web\" is not a field"},
      {"no-manager", R"({"Android": )" + std::string(kValidPlatform) + R"(, "IOS": )" + kValidPlatform + "}",
       "\"AdsManager\" is missing"},
      {"negative-delay",
       File(
           kValidPlatform, kValidPlatform,
           R"({"NormalInterstitialDelay": -1, "MediumInterstitialDelay": 60, "ShortInterstitialDelay": 30, "DebugTestSuit": false})"),
       "\"NormalInterstitialDelay\" must lie within 0 and 86400 seconds, not -1"},
      {"text-switch",
       File(
           kValidPlatform, kValidPlatform,
           R"({"NormalInterstitialDelay": 1, "MediumInterstitialDelay": 1, "ShortInterstitialDelay": 1, "DebugTestSuit": "yes"})"),
       "\"DebugTestSuit\" must be true or false"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteTemp(c.name, c.text);
    AdsManagerData data;
    // No case text contains a delay of 7, so it serves as a marker. A load that stored some values
    // before it failed would overwrite it, or leave Ads set, and the checks below would notice.
    data.NormalInterstitialDelay = 7.0f;
    const auto st = AdsManagerData::Load(path, data);
    ASSERT_FALSE(st.ok()) << c.name;
    EXPECT_THAT(st.error(), HasSubstr(path)) << c.name;
    EXPECT_THAT(st.error(), HasSubstr(c.mentions)) << c.name;
    EXPECT_EQ(data.NormalInterstitialDelay, 7.0f) << c.name << ": left as it was";
    EXPECT_FALSE(data.Ads) << c.name;
  }
  AdsManagerData data;
  // A file that cannot be opened gets its own message, distinct from the one for text that is not
  // JSON.
  EXPECT_THAT(AdsManagerData::Load("/nonexistent/ads_data.json", data).error(), HasSubstr("cannot open"));
}

// AdsData reads the same file as AdsManagerData, so its loader has to accept the "AdsManager"
// section although it has no fields for it.
TEST(AdsData, LoadsTheIdentifiersAlone) {
  AdsData ads;
  ASSERT_TRUE(AdsData::Load(kShipped, ads).ok());
  EXPECT_EQ(ads.GetPlatformCredentials().BannerID, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(ads.IOS.BannerID, "ca-app-pub-3940256099942544/2934735716");
}

}  // namespace
