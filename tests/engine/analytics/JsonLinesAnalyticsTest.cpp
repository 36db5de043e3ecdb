/*
 * Checks two analytics sinks: one appends each event as a JSON object on its own line of
 * analytics.jsonl, the other keeps events in memory for counting. The file tests send events
 * through the writer inside a fresh temporary directory, then read the file back and compare the
 * parsed objects. A shared log shows whether opening the file raised an error. The in-memory sink
 * needs neither directory nor log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/analytics/JsonLinesAnalytics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and dir holds the
    // real name only after the call. That is why root is set last.
    std::string dir = (fs::temp_directory_path() / "vimmo-analytics-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    root = dir;
  }
  void TearDown() override { fs::remove_all(root); }

  std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      // With exceptions off, a malformed line comes back as a discarded value, so the test can
      // report its text and read on.
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
      EXPECT_FALSE(lines.back().is_discarded()) << line;
    }
    return lines;
  }

  fs::path root;
  Log log;
};

TEST_F(JsonLinesAnalyticsTest, WritesOneParseableObjectPerEvent) {
  const fs::path dir = root / "data";  // created on demand
  JsonLinesAnalytics analytics(dir.string(), log);
  ASSERT_TRUE(analytics.IsOpen());
  analytics.Initialize();
  analytics.DesignEvent("Unlocked_Level_2");
  analytics.AdEvent("show", "rewarded", "admob", "revive");

  // Flushed per line: readable while the writer is still open.
  const auto lines = ReadLines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "initialize");
  EXPECT_EQ(lines[1]["event"], "design");
  EXPECT_EQ(lines[1]["name"], "Unlocked_Level_2");
  // The time is copied from the actual event because it differs on each run; comparing whole
  // objects also catches extra fields.
  EXPECT_EQ(lines[2], (nlohmann::json{{"event", "ad"},
                                      {"action", "show"},
                                      {"adType", "rewarded"},
                                      {"network", "admob"},
                                      {"placement", "revive"},
                                      {"time", lines[2]["time"]}}));
  const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso)) << line.dump();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(JsonLinesAnalyticsTest, AppendsAcrossSessionsAndSurvivesOddNames) {
  {
    // The inner scope destroys this writer before the second one opens the same file. Truncating
    // on open would leave two lines instead of three.
    JsonLinesAnalytics first(root.string(), log);
    first.DesignEvent("first");
  }
  JsonLinesAnalytics second(root.string(), log);
  second.DesignEvent("quote \" and newline \n inside");
  // By default nlohmann's dump throws on invalid UTF-8. Only the prefix is checked below, which
  // leaves open how the bad bytes are written.
  second.DesignEvent("not utf-8 \xff\xfe");
  const auto lines = ReadLines(root / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "first");
  EXPECT_EQ(lines[1]["name"], "quote \" and newline \n inside");
  EXPECT_TRUE(lines[2]["name"].get<std::string>().starts_with("not utf-8 "));
}

TEST_F(JsonLinesAnalyticsTest, UnopenableFileIsLoggedAndEventsAreDropped) {
  // A regular file takes the place of the directory, so nothing can be created beneath it.
  std::ofstream(root / "file") << "x";
  const std::string dir = (root / "file").string();
  JsonLinesAnalytics analytics(dir, log);
  EXPECT_FALSE(analytics.IsOpen());
  EXPECT_EQ(log.Count(LogLevel::Error, dir), 1);
  int raised = 0;
  analytics.OnEvent.Add([&](const AnalyticsEvent&) { ++raised; });
  analytics.Initialize();
  analytics.DesignEvent("dropped");
  // Listeners hear both calls even though neither could be written.
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(analytics.IsInitialized());
}

TEST(RecordingAnalyticsTest, CountsAndNames) {
  RecordingAnalytics analytics;
  analytics.Initialize();
  analytics.DesignEvent("a");
  analytics.DesignEvent("b");
  analytics.DesignEvent("a");
  analytics.AdEvent("show", "rewarded", "admob", "revive");
  analytics.AdEvent("show", "interstitial", "admob", "");
  analytics.AdEvent("loaded", "banner", "admob", "");
  EXPECT_EQ(analytics.DesignNames(), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(analytics.CountDesign("a"), 2);
  EXPECT_EQ(analytics.CountDesign("show"), 0);
  EXPECT_EQ(analytics.CountAd("show"), 2);
  EXPECT_EQ(analytics.CountAd("show", "rewarded"), 1);
  EXPECT_EQ(analytics.CountAd("a"), 0);
  // One initialize, three design and three ad events make seven.
  EXPECT_EQ(analytics.Events().size(), 7u);
  analytics.Clear();
  EXPECT_TRUE(analytics.Events().empty());
  EXPECT_TRUE(analytics.IsInitialized());
}

}  // namespace
}  // namespace engine
