// A bad value in a content file, a script, the command line or the page's query is quoted
// short in the error: at most 80 characters of it, then how long it was.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli/Options.h"
#include "app/headless/Script.h"
#include "app/web/QueryOptions.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/services/ads/SimulatedAdConfig.h"
#include "engine/services/notifications/FileNotifications.h"
#include "hole/food/CollectableData.h"
#include "hole/food/LevelLayout.h"
#include "meta/skins/SkinCatalog.h"
#include "meta/upgrades/Upgrade.h"
#include "services/audio/SoundCatalog.h"

namespace {

// Letters the messages themselves never hold 81 of in a row.
const std::string kLong(5000, 'q');
// The digits let the value pass as one JSON number token, so its case sets letter to '7' and the
// loop looks for a run of sevens.
const std::string kLongNumber(5000, '7');

// Opening with trunc replaces what an earlier run or case left under the same name, as the two
// sounds.json cases do. The stream is a temporary, so it is flushed and closed at the end of its
// statement, before a reader gets the path.
std::string Write(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::path(::testing::TempDir()) / ("vimmo-long-" + name);
  std::ofstream(path, std::ios::trunc) << text;
  return path.string();
}

// A file that cannot be opened gives an empty string, which nlohmann::json::parse then rejects by
// throwing, so a wrong asset path shows up as a thrown error in that case.
std::string ReadAsset(const std::string& relative) {
  std::ifstream in(std::string(VIMMO_ASSETS_DIR) + "/" + relative);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each case is a lambda that makes one reader fail and hands back its message, and the loop at the
// end puts the same three checks to every message. A new reader needs only a new row, with a long
// value of about 5000 characters; letter must change if the value is not made of 'q'.
TEST(LongValuesInErrors, AreQuotedShort) {
  const struct {
    const char* what;
    std::function<std::string()> error;  // the message the reader gives
    char letter = 'q';                   // what the long value is made of
  } cases[] = {
      {"a number too big for a double",
       [] {
         // The syntax is valid JSON, but the value lies far above the largest double, about
         // 1.8e308, so only the range can be at fault. With "e999" the token has 5004 characters,
         // not 5000.
         nlohmann::json out;
         return engine::ParseJson("[" + kLongNumber + "e999]", "f.json", out).error();
       },
       '7'},
      {"an unknown field of an upgrade",
       [] {
         // Starting from the shipped file keeps the other fields as the loader expects them, so
         // the added field is the one thing wrong. The cases for food, level and skins work the
         // same way.
         nlohmann::json doc = nlohmann::json::parse(ReadAsset("upgrades/Upgrade_size.json"));
         doc[kLong] = 1;
         Taloro::UpgradeSystem::Upgrade upgrade;
         return Taloro::UpgradeSystem::Upgrade::Load(Write("Upgrade_size.json", doc.dump()), upgrade).error();
       }},
      {"an unknown field of a sound",
       [] {
         // Here the long text is a field's name beside the entry's usual fields; in the next case
         // it is the value of "clip".
         const std::string text =
             R"({"sounds": [{"name": "a", "kind": "AudioTrack", "clip": "pop", ")" + kLong + R"(": 1}]})";
         engine::ClipLibrary clips;
         Taloro::Managers::AudioSystem::SoundCatalog sounds;
         return Taloro::Managers::AudioSystem::SoundCatalog::Load(Write("sounds.json", text), clips, sounds).error();
       }},
      {"a sound of an unknown clip",
       [] {
         const std::string text = R"({"sounds": [{"name": "a", "kind": "AudioTrack", "clip": ")" + kLong + R"("}]})";
         engine::ClipLibrary clips;
         Taloro::Managers::AudioSystem::SoundCatalog sounds;
         return Taloro::Managers::AudioSystem::SoundCatalog::Load(Write("sounds.json", text), clips, sounds).error();
       }},
      {"a food part of an unknown shape",
       [] {
         nlohmann::json doc = nlohmann::json::parse(ReadAsset("food/kinds.json"));
         doc["kinds"][0]["parts"][0]["shape"] = kLong;
         CollectableCatalog catalog;
         return CollectableCatalog::Load(Write("kinds.json", doc.dump()), catalog).error();
       }},
      {"a level item of an unknown kind",
       [] {
         CollectableCatalog catalog;
         // The level's item types are looked up in this catalog, so it has to be loaded from the
         // shipped kinds first. The check here tells a failed catalog load apart from a badly
         // worded level error.
         EXPECT_TRUE(CollectableCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/food/kinds.json", catalog).ok());
         nlohmann::json doc = nlohmann::json::parse(ReadAsset("levels/level_1.json"));
         doc["items"][0]["type"] = kLong;
         LevelLayout layout;
         return LevelLayout::Load(Write("level_1.json", doc.dump()), catalog, layout).error();
       }},
      {"a --clock that is not a time",
       [] {
         // ParseOptions takes char* words, so the argument is a named, writable string that
         // outlives the call.
         std::string arg = "--clock=" + kLong;
         char program[] = "vimmo";
         char* argv[] = {program, arg.data(), nullptr};
         app::Options options;
         return app::ParseOptions(2, argv, options).error();
       }},
      {"an unknown field of the ad network",
       [] {
         engine::SimulatedAdConfig config;
         return engine::LoadSimulatedAdConfig(Write("network.json", "{\"" + kLong + "\": 1}"), config).error();
       }},
      {"an unknown skin shape",
       [] {
         nlohmann::json doc = nlohmann::json::parse(ReadAsset("skins/skins.json"));
         doc["HoleSkins"][0]["Look"]["Shape"] = kLong;
         SkinCatalog skins;
         return SkinCatalog::Load(Write("skins.json", doc.dump()), "skin_classic", "pet_cat", skins).error();
       }},
      {"a long ads setting",
       [] {
         engine::SimulatedAdConfig config;
         // The three ads cases put the long text in each place a setting has: the whole setting
         // without '=', the name before it and the value after it.
         return engine::ApplySimulatedAdOverrides("fill=0.5," + kLong, config).error();
       }},
      {"an ads setting of a long name",
       [] {
         engine::SimulatedAdConfig config;
         return engine::ApplySimulatedAdOverrides(kLong + "=1", config).error();
       }},
      {"an ads setting with a long value",
       [] {
         engine::SimulatedAdConfig config;
         return engine::ApplySimulatedAdOverrides("fill=" + kLong, config).error();
       }},
      {"an unknown script action",
       [] {
         std::vector<app::ScriptStep> steps;
         return app::ParseScript("[{\"" + kLong + "\": 1}]", "s.json", steps).error();
       }},
      {"an unknown key in a script",
       [] {
         std::vector<app::ScriptStep> steps;
         return app::ParseScript("[{\"press\": \"" + kLong + "\"}]", "s.json", steps).error();
       }},
      {"a script path in the query that is not beside the page",
       [] {
         app::QueryArguments args;
         // The letters come first and "/../x" last, so the quoted start is still 80 letters while
         // the part that leaves the folder falls in the cut.
         return app::QueryToArguments("script=" + kLong + "/../x", args).error();
       }},
      {"a bad escape in the query",
       [] {
         app::QueryArguments args;
         // "zz" is not a pair of hex digits. The valid level=1 in front shows that the error
         // quotes the faulty argument and not the start of the query.
         return app::QueryToArguments("level=1&" + kLong + "%zz=1", args).error();
       }},
      {"an unknown permission in the reminders file",
       [] {
         const std::string path =
             Write("reminders.json", R"({"permission": ")" + kLong + R"(", "nextId": 1, "pending": []})");
         engine::Log log;
         // The constructor returns no status, so the message is taken from the last line of the
         // log instead.
         engine::FileNotifications reminders(path, log);
         // Clears the file of this name beside the reminders so nothing stays for the next run;
         // remove simply returns false when there is none.
         std::filesystem::remove(path + ".corrupt");
         // Calling back() on an empty list is undefined, so an empty log becomes an empty message,
         // which fails the checks below in the normal way.
         return log.Lines().empty() ? std::string() : log.Lines().back().text;
       }},
  };
  for (const auto& c : cases) {
    const std::string error = c.error();
    // This alone would also accept a longer run that ends in dots, since its last 80 letters
    // match; the next check closes that gap. Failure output is cut to 300 characters so an
    // unshortened message does not flood the log.
    EXPECT_NE(error.find(std::string(80, c.letter) + "..."), std::string::npos)
        << c.what << ": " << error.substr(0, 300);
    // Searching the whole message also catches a value that is quoted short once and then repeated
    // in full elsewhere.
    EXPECT_EQ(error.find(std::string(81, c.letter)), std::string::npos) << c.what << ": " << error.substr(0, 300);
    // Only the first digit is compared because the quoted text differs by case: 5000 letters
    // alone, or a few more with a prefix or suffix such as "e999".
    EXPECT_NE(error.find("(5"), std::string::npos) << c.what << ": the length is given: " << error.substr(0, 300);
  }
}

}  // namespace
