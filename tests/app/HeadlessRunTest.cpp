// Runs the real executable headless, as a player's machine or CI would.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// What a finished run leaves: its exit code, where -1 means that it could not be started or did
// not exit normally, and its standard output and error merged into one text.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs the built executable through the shell and collects its output until the pipe closes. The
// arguments are pasted into the command line unquoted, so the shell splits them at spaces; a path
// passed here must not contain any.
RunResult RunVimmo(const std::string& args) {
  const std::string cmd = std::string(VIMMO_BINARY) + " " + args + " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // Output longer than the buffer arrives in several pieces. The loop ends when fread returns 0,
  // at the end of the pipe or on a read error.
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof(buf), p)) r.output.append(buf, n);
  // pclose waits for the shell to end and returns a wait status, not an exit code: an exit with 2
  // has to be unpacked by WEXITSTATUS before it compares equal to 2. A shell ended by a signal
  // gives -1.
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Parses one JSON record per line, in file order. A file that cannot be opened gives an empty
// list, while a blank or malformed line makes parse throw, which fails the calling test.
std::vector<nlohmann::json> ReadTrace(const fs::path& path) {
  std::vector<nlohmann::json> records;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) records.push_back(nlohmann::json::parse(line));
  return records;
}

// Gives each test a directory of its own, named with the process id and the test's name, so that
// tests running side by side do not share preferences or traces. SetUp clears it first in case an
// earlier process with the same id left one behind, and TearDown removes it even after a failed
// assertion in the test body.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vimmo-headless-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(HeadlessRun, StartsAnalyticsAndLoadsTheMapBehindTheLoadingScreen) {
  const fs::path data = dir / "data";
  const fs::path trace = dir / "t.jsonl";
  RunResult r = RunVimmo("--headless --seconds 3 --data-dir " + data.string() + " --trace " + trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto records = ReadTrace(trace);
  ASSERT_FALSE(records.empty());
  // The flags are chained in trace order: a map request counts only if the analytics start was
  // seen before it, and a completed load only if its request counted. The right records in the
  // wrong order therefore fail.
  bool analyticsStarted = false, mapRequested = false, mapDone = false;
  // Stays at -1 when there is no loading record for the map, which then fails the lower bound
  // below.
  double loadingEnd = -1;
  for (const auto& rec : records) {
    // The common fields are checked before they are read, because operator[] on a const JSON
    // object requires the key to exist.
    ASSERT_TRUE(rec.contains("frame") && rec.contains("t") && rec.contains("kind")) << rec.dump();
    if (rec["kind"] == "analytics" && rec["event"] == "initialize") analyticsStarted = true;
    if (rec["kind"] == "scene" && rec["name"] == "LevelMap") {
      if (rec["event"] == "requested") mapRequested = analyticsStarted;
      if (rec["event"] == "done") mapDone = mapRequested;
    }
    if (rec["kind"] == "loading" && rec["scene"] == "LevelMap") loadingEnd = rec["t"].get<double>();
  }
  EXPECT_TRUE(analyticsStarted);
  EXPECT_TRUE(mapRequested) << "the map is requested after analytics start";
  EXPECT_TRUE(mapDone);
  // The tolerance lets through a time such as 0.4999995, which adding up floating-point frame
  // steps can give in place of 0.5.
  EXPECT_GE(loadingEnd, 0.5 - 1e-6) << "the loading screen stays at least 0.5 s";
  EXPECT_TRUE(fs::exists(data / "preferences.sqlite"));
}

// Two runs with the same seed, each with a data directory of its own, must write the same trace
// byte for byte. Comparing raw text also catches a different key order or number format, which
// parsed JSON could hide.
TEST_F(HeadlessRun, TheSameSeedGivesTheSameTrace) {
  auto traceOf = [&](const std::string& name) {
    const fs::path trace = dir / (name + ".jsonl");
    RunResult r =
        RunVimmo("--headless --frames 90 --seed 7 --data-dir " + (dir / name).string() + " --trace " + trace.string());
    // ASSERT cannot be used in a lambda that returns a value, since it returns nothing on failure.
    // EXPECT records the failure and the lambda goes on to read whatever trace there is.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all;
  };
  const std::string a = traceOf("a");
  // Two empty traces would compare equal, so the first must hold something for the comparison to
  // mean anything.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, traceOf("b"));
}

TEST_F(HeadlessRun, AScriptedLevelSwallowsFoodAndGrowsTheSameWayWithTheSameSeed) {
  const fs::path script = dir / "steer.json";
  std::ofstream(script) << R"([{"wait": 0.5}, {"click": "StartButton"},
    {"joystick": [0.0, 1.0]}, {"wait": 3}, {"joystick": [1.0, 0.0]}, {"wait": 2.5}, {"joystick": [0.0, -1.0]},
    {"wait": 3}, {"joystick": [-1.0, 0.0]}, {"wait": 5}, {"joystick": [0.0, 1.0]}, {"wait": 3.5},
    {"joystick": [1.0, 0.0]}, {"wait": 5}, {"joystick": [0.0, -1.0]}, {"wait": 5}, {"joystick": [-0.7, 0.7]},
    {"wait": 3}])";
  auto play = [&](const std::string& name) {
    const fs::path trace = dir / (name + ".jsonl");
    // The script's waits add up to 30.5 s, so the 31 s given here cover its last step.
    RunResult r = RunVimmo("--headless --level 1 --seconds 31 --seed 5 --script " + script.string() + " --data-dir " +
                           (dir / name).string() + " --trace " + trace.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Only the first trace is parsed and counted. The text comparison at the end carries the counts
  // over to the second run.
  const std::string first = play("a");
  int swallowed = 0, growth = 0;
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) {
    auto rec = nlohmann::json::parse(line);
    if (rec["kind"] == "swallow") {
      ++swallowed;
      EXPECT_TRUE(rec.contains("type") && rec.contains("reward")) << line;
    }
    if (rec["kind"] == "growth") ++growth;
  }
  // The bounds are minimums, not exact counts: 11 swallow records and 2 growth records are enough.
  EXPECT_GT(swallowed, 10);
  EXPECT_GE(growth, 2) << "the size upgrade's step and at least one step from experience";
  EXPECT_EQ(first, play("b"));
}

TEST_F(HeadlessRun, AdsAreRequestedAtStartAndEveryFailedKindIsAskedAgainAfterAGrowingWait) {
  // Runs once with the given arguments and counts the ad requests by type. A type that was not
  // requested is missing from the map; looking it up below creates it with 0, so the check fails
  // with a plain number instead of an exception.
  auto requests = [&](const std::string& args, const std::string& name) {
    const fs::path trace = dir / (name + ".jsonl");
    RunResult r =
        RunVimmo("--headless " + args + " --data-dir " + (dir / name).string() + " --trace " + trace.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<std::string, int> byType;
    for (const auto& rec : ReadTrace(trace))
      if (rec["kind"] == "ad" && rec["event"] == "request") ++byType[rec["adType"].get<std::string>()];
    return byType;
  };
  auto filled = requests("--seconds 10", "filled");
  EXPECT_EQ(filled["interstitial"], 1);
  EXPECT_EQ(filled["rewarded"], 1);
  EXPECT_EQ(filled["banner"], 1);
  // Two minutes without fill: asked at the start and after waits of 2, 4, 8, 16, 32 and 60 s
  // (each after the failure, which takes the network's latency), not every frame.
  auto unfilled = requests("--seconds 120 --ads fill=0", "unfilled");
  // By the waits alone the requests fall at 0, 2, 6, 14, 30 and 62 s, and the next would come at
  // 122 s, after the run has ended. That makes six, and the range from 5 to 7 leaves one either
  // way.
  for (const char* type : {"interstitial", "rewarded", "banner"}) {
    EXPECT_GE(unfilled[type], 5) << type;
    EXPECT_LE(unfilled[type], 7) << type;
  }
}

// Every content file is read at start: a bad one stops the game, whatever it opens, with its
// file and field, before the preference file is written.
TEST_F(HeadlessRun, ABadContentFileStopsTheStartWithItsFileAndFieldBeforeAnythingIsWritten) {
  const fs::path assets = dir / "assets";
  fs::copy(VIMMO_ASSETS_DIR, assets, fs::copy_options::recursive);
  // Parses a file, changes it and writes it back. The input stream is a temporary that is closed
  // at the end of the first statement, before the output stream truncates the same file.
  auto edit = [](const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    auto j = nlohmann::json::parse(std::ifstream(file));
    change(j);
    std::ofstream(file) << j.dump();
  };
  const fs::path gameData = assets / "game_data.json";
  // The damage is a callable, so building the table changes nothing; each one runs in the loop on
  // a fresh copy of the assets. The two level counts fail at different checks: 2147483647 exceeds
  // the limit of 1000, while 400 is within it and fails on the first level file that is absent,
  // number 31.
  const struct {
    const char* name;
    std::function<void()> damage;
    std::string message;
  } cases[] = {
      {"a level the map has not reached",
       [&] { edit(assets / "levels" / "level_2.json", [](nlohmann::json& j) { j["items"][3]["type"] = "Aple"; }); },
       "level_2.json: item 3: field \"type\" names no food kind: \"Aple\""},
      {"a level count no machine can build",
       [&] { edit(gameData, [](nlohmann::json& j) { j["MaxAvailableLevels"] = 2147483647; }); },
       "game_data.json: field \"MaxAvailableLevels\" must be at most 1000"},
      {"a level count past the level files",
       [&] { edit(gameData, [](nlohmann::json& j) { j["MaxAvailableLevels"] = 400; }); }, "level_31.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const fs::path data = dir / "d";
    // Both ways of starting use the same damaged assets, and neither asks for a level past the
    // first, so the refusal has to come from the check at start and not from opening the bad
    // level.
    for (const char* args : {"--headless --level 1", "--headless --autoplay --levels 1"}) {
      RunResult bad =
          RunVimmo(std::string(args) + " --seconds 1 --assets " + assets.string() + " --data-dir " + data.string());
      EXPECT_EQ(bad.exitCode, 2) << args;
      EXPECT_NE(bad.output.find(c.message), std::string::npos) << bad.output;
    }
    // The cases share one data directory, so this covers both starts of the current case and those
    // of the cases before it.
    EXPECT_FALSE(fs::exists(data / "preferences.sqlite")) << "nothing is written";
    // The whole tree is replaced because damage would otherwise add up: the bad item left in
    // level_2.json could be reported in place of the next case's message.
    fs::remove_all(assets);
    fs::copy(VIMMO_ASSETS_DIR, assets, fs::copy_options::recursive);
  }
  // With the assets restored, the same data directory must start normally. This shows that the
  // refusals came from the damage and left nothing behind that blocks a later start.
  RunResult good =
      RunVimmo("--headless --level 1 --seconds 1 --assets " + assets.string() + " --data-dir " + (dir / "d").string());
  EXPECT_EQ(good.exitCode, 0) << good.output;
}

TEST_F(HeadlessRun, TheRoadFromTheMapThroughALevelAndBack) {
  // The spiral's legs last 3, 3, 6, 6, 9, 9, 10 and 10 s, 56 s in all. Another 11.5 s of standing
  // still bring the script to 67.5 s after the start button, when the revive is skipped.
  const fs::path script = dir / "road.json";
  // A widening square spiral over the level, then standing still until the time-out.
  std::ofstream(script) << R"([{"wait": 1.0}, {"click": "LevelSlot1"}, {"wait": 1.5}, {"click": "StartButton"},
    {"joystick": [0.0, 1.0]}, {"wait": 3}, {"joystick": [1.0, 0.0]}, {"wait": 3}, {"joystick": [0.0, -1.0]},
    {"wait": 6}, {"joystick": [-1.0, 0.0]}, {"wait": 6}, {"joystick": [0.0, 1.0]}, {"wait": 9},
    {"joystick": [1.0, 0.0]}, {"wait": 9}, {"joystick": [0.0, -1.0]}, {"wait": 10}, {"joystick": [-1.0, 0.0]},
    {"wait": 10}, {"joystick": [0.0, 0.0]}, {"wait": 11.5},
    {"click": "ReviveSkipButton"}, {"wait": 12}, {"click": "FinishButton"}, {"wait": 30},
    {"click": "NoThanksButton"}, {"wait": 6}, {"click": "MapButton"}, {"wait": 2}])";
  const fs::path trace = dir / "road.jsonl";
  RunResult r = RunVimmo("--headless --seed 3 --script " + script.string() + " --data-dir " + (dir / "d").string() +
                         " --trace " + trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> scenes, states, design;
  // A later write to a key replaces the earlier one, so the checks see each preference as the run
  // left it.
  std::map<std::string, nlohmann::json> prefs;
  for (const auto& rec : ReadTrace(trace)) {
    if (rec["kind"] == "scene" && rec["event"] == "done") scenes.push_back(rec["name"]);
    if (rec["kind"] == "state") states.push_back(rec["state"]);
    if (rec["kind"] == "analytics" && rec["event"] == "design") design.push_back(rec["name"]);
    if (rec["kind"] == "pref") prefs[rec["key"]] = rec["value"];
  }
  // The lists are compared whole, so an extra scene load, a missing state or a changed order fails
  // too.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Entry", "LevelMap", "Level1", "LevelMap"}));
  EXPECT_EQ(states, (std::vector<std::string>{"Warmup", "Gameplay", "Finishing", "Fail"}));
  for (const char* name : {"Revive_Shown", "Revive_Skipped", "Finish_Coins_Skipped"})
    EXPECT_NE(std::find(design.begin(), design.end(), name), design.end()) << name;
  EXPECT_EQ(prefs["VimmoHoleALFM"], 1) << "one level opened from the map";
  // Looking up a missing key in the map inserts a null value. Null merely compares unequal to 1 in
  // the check above, but get<double> would throw on it, so the key's presence is asserted first.
  ASSERT_TRUE(prefs.count("VimmoHole-crncy"));
  EXPECT_GT(prefs["VimmoHole-crncy"].get<double>(), 0.0) << "the collection points were paid as coins";
  EXPECT_FALSE(prefs.count("VimmoHoleTAL")) << "a failed level does not advance the progression";
}

// The won road, pressed through by autoplay: the map's current slot, the level, the finishing
// scene, the payout, back to the map and its reward, twice over.
TEST_F(HeadlessRun, AutoplayWinsLevelsFromTheMapAndEveryCoinIsAccountedFor) {
  const fs::path trace = dir / "won.jsonl";
  RunResult r = RunVimmo("--headless --autoplay --levels 2 --seed 7 --data-dir " + (dir / "d").string() + " --trace " +
                         trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("level 1: won"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("level 2: won"), std::string::npos) << r.output;

  std::vector<std::string> scenes, states, design, errors;
  std::map<std::string, nlohmann::json> prefs;
  std::vector<double> mapPayments;  // coins credited while the map is the scene
  // The first is a running sum with signs; the other two hold magnitudes. A change of 50 adds 50
  // to paid, and a change of -30 adds 30 to spent.
  double balanceFromChanges = 0.0, paid = 0.0, spent = 0.0;
  for (const auto& rec : ReadTrace(trace)) {
    const std::string kind = rec["kind"];
    if (kind == "scene" && rec["event"] == "done") scenes.push_back(rec["name"]);
    if (kind == "state") states.push_back(rec["state"]);
    if (kind == "analytics" && rec["event"] == "design") design.push_back(rec["name"]);
    if (kind == "pref") prefs[rec["key"]] = rec["value"];
    if (kind == "log" && rec["level"] == "error") errors.push_back(rec["text"]);
    if (kind == "money" && rec["currency"] == "coins") {
      const double change = rec["change"];
      balanceFromChanges += change;
      (change >= 0.0 ? paid : spent) += std::abs(change);
      // The balance is rebuilt from zero out of the recorded changes, so a coin that was credited
      // without a record, or recorded without being credited, shows at the first record where the
      // two part.
      EXPECT_DOUBLE_EQ(rec["balance"].get<double>(), balanceFromChanges) << rec.dump();
      // The last finished load tells where the payment was made. Calling back() requires that some
      // scene has finished loading before the first coin record.
      if (scenes.back() == "LevelMap" && change > 0.0) mapPayments.push_back(change);
    }
  }
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(scenes, (std::vector<std::string>{"Entry", "LevelMap", "Level1", "LevelMap", "Level2", "LevelMap"}));
  EXPECT_EQ(std::count(states.begin(), states.end(), "Win"), 2);
  EXPECT_EQ(std::count(states.begin(), states.end(), "Fail"), 0);
  // The event names run one ahead of the levels played: winning level 1 unlocks level 2, and
  // winning level 2 unlocks level 3. The same step makes the stored progression 3 after two wins.
  for (const char* name : {"Unlocked_Level_2", "Unlocked_Level_3"})
    EXPECT_NE(std::find(design.begin(), design.end(), name), design.end()) << name;

  EXPECT_EQ(prefs["VimmoHoleTAL"], 3) << "two levels unlocked";
  EXPECT_EQ(prefs["VimmoHoleLUL"], 3);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test: "4...5...6..." gives 0, while "3...4...5..." gives npos.
  EXPECT_EQ(prefs["VimmoHoleLP"].get<std::string>().rfind("4...5...", 0), 0u) << prefs["VimmoHoleLP"];
  EXPECT_EQ(prefs["VimmoHoleALFM"], 2) << "two levels opened from the map";
  // On the first visit autoplay answers the poll (1000 coins); each slot's reward is paid on
  // the return to the map: 50 coins for the first, 75 for the second.
  EXPECT_EQ(mapPayments, (std::vector<double>{1000.0, 50.0, 75.0}));
  ASSERT_TRUE(prefs.count("VimmoHole-crncy"));
  // The run began with an empty data directory, so what was paid less what was spent must be the
  // whole stored balance.
  EXPECT_DOUBLE_EQ(prefs["VimmoHole-crncy"].get<double>(), paid - spent);
  EXPECT_GT(paid, 125.0) << "the levels paid their collection points as coins";
}

// The same road pressed only where the player sees each control: autoplay presses through
// hit-testing, so a button that is hidden, covered or off screen stops the run.
TEST_F(HeadlessRun, HitTestedAutoplayWinsThroughEveryPanelAndDeclinesTheGauge) {
  const fs::path trace = dir / "won.jsonl";
  RunResult r = RunVimmo("--headless --autoplay --hit-test --levels 2 --seed 1 --data-dir " + (dir / "d").string() +
                         " --trace " + trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> scenes, states, design;
  for (const auto& rec : ReadTrace(trace)) {
    if (rec["kind"] == "scene" && rec["event"] == "done") scenes.push_back(rec["name"]);
    if (rec["kind"] == "state") states.push_back(rec["state"]);
    if (rec["kind"] == "analytics" && rec["event"] == "design") design.push_back(rec["name"]);
  }
  // The expected scenes are those of the autoplay run without hit-testing: pressing at drawn
  // places must not change the road.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Entry", "LevelMap", "Level1", "LevelMap", "Level2", "LevelMap"}));
  EXPECT_EQ(std::count(states.begin(), states.end(), "Win"), 2) << r.output;
  EXPECT_NE(std::find(design.begin(), design.end(), "Finish_Coins_Skipped"), design.end())
      << "the gauge was shown with an ad ready and declined";
}

// The rate popup opens at the third level's start; autoplay presses its drawn "rate now"
// button, which pays 1,000 coins once and closes the question for good.
TEST_F(HeadlessRun, TheRatePopupIsAnsweredWhereItIsDrawnAndRatingPaysAThousandCoins) {
  const fs::path trace = dir / "rate.jsonl";
  // Four levels are asked for so that play goes on after the third, where the popup opens. A
  // second question in the fourth level would then lengthen the list of popup events.
  RunResult r = RunVimmo("--headless --autoplay --hit-test --levels 4 --seed 7 --data-dir " + (dir / "d").string() +
                         " --trace " + trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The second list holds each popup event, followed by a colon and its result if it has one:
  // opening gives "show", and rating gives "answer:rated".
  std::vector<std::string> design, rate;
  std::map<std::string, nlohmann::json> prefs;
  int thousands = 0;
  // The scene loaded last, kept while reading because money records are told apart by where they
  // were paid.
  std::string scene;
  for (const auto& rec : ReadTrace(trace)) {
    if (rec["kind"] == "scene" && rec["event"] == "done") scene = rec["name"];
    if (rec["kind"] == "analytics" && rec["event"] == "design") design.push_back(rec["name"]);
    if (rec["kind"] == "rate_popup")
      rate.push_back(rec["event"].get<std::string>() +
                     (rec.contains("result") ? ":" + rec["result"].get<std::string>() : ""));
    if (rec["kind"] == "pref") prefs[rec["key"]] = rec["value"];
    // The map's poll pays 1000 coins too; the rate popup pays in a level.
    if (rec["kind"] == "money" && rec["currency"] == "coins" && rec["change"] == 1000.0 && scene != "LevelMap")
      ++thousands;
  }
  EXPECT_EQ(rate, (std::vector<std::string>{"show", "answer:rated"})) << "asked once, not again after rating";
  for (const char* name : {"RatePopup_Opened", "RatePopup_Pressed_Voted"})
    EXPECT_EQ(std::count(design.begin(), design.end(), name), 1) << name;
  EXPECT_EQ(thousands, 1);
  EXPECT_EQ(prefs["VimmoHoleHasRated"], 1);
}

// A failed level from the map and back, every press at a drawn place: the revive offered and
// skipped once its decline shows, the finishing scene tapped, the gauge shown with an ad
// ready and its decline seen before it is pressed.
TEST_F(HeadlessRun, AFailedLevelPressedWhereItIsDrawn) {
  // The steering is that of the road test, but the player then stands still for 17 s instead of
  // 11.5, since the skip button must be visible before it is tapped. The gauge's two buttons are
  // likewise both expected to be visible before the decline is pressed.
  const fs::path script = dir / "fail.json";
  std::ofstream(script) << R"([{"wait": 1.0}, {"expect_visible": "LevelSlot1"}, {"tap_at": "LevelSlot1"},
    {"wait": 1.5}, {"expect_visible": "StartButton"}, {"tap_at": "StartButton"},
    {"joystick": [0.0, 1.0]}, {"wait": 3}, {"joystick": [1.0, 0.0]}, {"wait": 3}, {"joystick": [0.0, -1.0]},
    {"wait": 6}, {"joystick": [-1.0, 0.0]}, {"wait": 6}, {"joystick": [0.0, 1.0]}, {"wait": 9},
    {"joystick": [1.0, 0.0]}, {"wait": 9}, {"joystick": [0.0, -1.0]}, {"wait": 10}, {"joystick": [-1.0, 0.0]},
    {"wait": 10}, {"joystick": [0.0, 0.0]}, {"wait": 17},
    {"expect_visible": "ReviveSkipButton"}, {"tap_at": "ReviveSkipButton"}, {"wait": 5.5},
    {"expect_visible": "FinishButton"}, {"tap_at": "FinishButton"}, {"wait": 1}, {"expect_visible": "TapTitle"},
    {"tap_at": "TapButton"}, {"wait": 0.5}, {"tap_at": "TapButton"},
    {"wait": 28}, {"expect_visible": "ClaimButton"}, {"expect_visible": "NoThanksButton"},
    {"tap_at": "NoThanksButton"}, {"wait": 6}, {"expect_visible": "MapButton"}, {"tap_at": "MapButton"},
    {"wait": 2}])";
  const fs::path trace = dir / "fail.jsonl";
  RunResult r = RunVimmo("--headless --seed 3 --script " + script.string() + " --data-dir " + (dir / "d").string() +
                         " --trace " + trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> scenes, states, design;
  for (const auto& rec : ReadTrace(trace)) {
    if (rec["kind"] == "scene" && rec["event"] == "done") scenes.push_back(rec["name"]);
    if (rec["kind"] == "state") states.push_back(rec["state"]);
    if (rec["kind"] == "analytics" && rec["event"] == "design") design.push_back(rec["name"]);
  }
  // Scenes and states match those of the road test, where the buttons are clicked by name, so both
  // ways of pressing must lead to the same outcome.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Entry", "LevelMap", "Level1", "LevelMap"}));
  EXPECT_EQ(states, (std::vector<std::string>{"Warmup", "Gameplay", "Finishing", "Fail"}));
  for (const char* name : {"Revive_Shown", "Revive_Skipped", "Finish_Coins_Skipped"})
    EXPECT_NE(std::find(design.begin(), design.end(), name), design.end()) << name;
}

// Without an ad there is no revive and no gauge: the level goes from the time-out to the
// finishing scene and its fail panel, and back to the map.
TEST_F(HeadlessRun, AFailedLevelWithoutAnAdGoesStraightBackToTheMap) {
  // After 6 s of steering the player stands still for 66 s. These 72 s have to cover the time-out
  // and the change to the finishing scene, as the finish button is expected next with no revive
  // step in between.
  const fs::path script = dir / "noad.json";
  std::ofstream(script) << R"([{"wait": 1.0}, {"tap_at": "LevelSlot1"}, {"wait": 1.5}, {"tap_at": "StartButton"},
    {"joystick": [0.0, 1.0]}, {"wait": 3}, {"joystick": [1.0, 0.0]}, {"wait": 3}, {"joystick": [0.0, 0.0]},
    {"wait": 66}, {"expect_visible": "FinishButton"}, {"tap_at": "FinishButton"}, {"wait": 40},
    {"expect_visible": "MapButton"}, {"tap_at": "MapButton"}, {"wait": 2}])";
  const fs::path trace = dir / "noad.jsonl";
  RunResult r = RunVimmo("--headless --seed 3 --ads fill=0 --script " + script.string() + " --data-dir " +
                         (dir / "d").string() + " --trace " + trace.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> scenes, design;
  for (const auto& rec : ReadTrace(trace)) {
    if (rec["kind"] == "scene" && rec["event"] == "done") scenes.push_back(rec["name"]);
    if (rec["kind"] == "analytics" && rec["event"] == "design") design.push_back(rec["name"]);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Entry", "LevelMap", "Level1", "LevelMap"}));
  // Here each event must be absent, so the search has to reach the end. The skipped and the
  // rewarded event are both listed, which catches the gauge whichever way it was answered.
  for (const char* name : {"Revive_Shown", "Finish_Coins_Skipped", "Rewarded_Finish_Coins"})
    EXPECT_EQ(std::find(design.begin(), design.end(), name), design.end()) << name;
}

// A press that cannot reach what it aims at fails the run and says why.
TEST_F(HeadlessRun, APressOnWhatIsNotThereFailsTheRun) {
  // One second into the run the map is showing, as the other scripts press LevelSlot1 at that
  // moment. StartButton is pressed there only after a level has been opened, so the tap finds no
  // target.
  const fs::path script = dir / "hidden.json";
  std::ofstream(script) << R"([{"wait": 1.0}, {"tap_at": "StartButton"}, {"expect_visible": "LevelSlot1"}])";
  RunResult r = RunVimmo("--headless --script " + script.string() + " --data-dir " + (dir / "d").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // Steps are counted from 1: the wait is step 1 and the tap is step 2. A script that fails while
  // running gives exit code 1, unlike the 2 given for bad content files.
  EXPECT_NE(r.output.find("script step 2: tap_at: no object is named \"StartButton\""), std::string::npos) << r.output;
}

// The shipped staging scripts drive their scenes to the end without an error line, and no
// level progression is there to take the Space key; the stack scene's character falls.
TEST_F(HeadlessRun, TheStagingScriptsRunTheirScenes) {
  // One staging scene, the script that drives it and a text that its log is to contain.
  struct Case {
    std::string scene, script, logged;
  };
  const Case cases[] = {{"StagingStack", "staging_stack.json", "falling"},
                        {"StagingPlayers", "staging_players.json", ""},
                        {"StagingComponents", "staging_components.json", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const fs::path trace = dir / (c.scene + ".jsonl");
    const std::string script = std::string(VIMMO_SOURCE_DIR) + "/tools/scripts/" + c.script;
    RunResult r = RunVimmo("--headless --scene " + c.scene + " --script " + script + " --data-dir " +
                           (dir / "d").string() + " --trace " + trace.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool logged = c.logged.empty(), loaded = false;
    for (const auto& rec : ReadTrace(trace)) {
      if (rec["kind"] == "log") {
        EXPECT_NE(rec["level"], "error") << rec.dump();
        // The text must equal a whole log message, not just occur in one. Once found, it stays
        // found for the rest of the trace.
        logged = logged || rec["text"] == c.logged;
      }
      if (rec["kind"] == "scene" && rec["event"] == "done") {
        // Each finished load must be the staging scene itself, so passing through the entry scene
        // or the map would fail. The flag set below is needed because a trace without any load
        // would skip this check.
        EXPECT_EQ(rec["name"], c.scene);
        loaded = true;
      }
      if (rec["kind"] == "pref") {
        EXPECT_NE(rec["key"], "VimmoHoleTAL") << "Space advanced a level";
      }
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(loaded);
  }
}

TEST_F(HeadlessRun, BadArgumentsAndFilesEndWithAMessageAndANonZeroCode) {
  const fs::path script = dir / "bad.json";
  // The file is valid JSON and its first step is a known action, so the error has to come from the
  // second step and name it by number.
  std::ofstream(script) << R"([{"wait": 0.1}, {"fly": 1}])";
  struct Case {
    std::string args;
    std::string message;
  };
  // Each entry pairs a command line with a part of the message it must produce. The part leaves
  // out the paths, which differ from run to run.
  const std::vector<Case> cases = {
      {"--headless --frames x", "--frames takes a whole number"},
      {"--headless --frames 1 --data-dir " + (dir / "d").string() + " --script " + (dir / "none.json").string(),
       "cannot open the script"},
      {"--headless --frames 1 --data-dir " + (dir / "d").string() + " --script " + script.string(),
       "step 2: unknown action \"fly\""},
      {"--headless --frames 1 --data-dir " + (dir / "d").string() + " --trace " + (dir / "no/such/t.jsonl").string(),
       "cannot write the trace file"},
      {"--headless --frames 1 --data-dir " + (dir / "d").string() + " --scene Nowhere",
       "--scene Nowhere: no such staging scene"},
      {"--headless --frames 1 --scene StagingStack --level 2", "cannot go with --level"},
  };
  for (const auto& c : cases) {
    RunResult r = RunVimmo(c.args);
    // Any code but 0 is accepted here, even the -1 of a run that could not be started. Such a run
    // has no output, though, so the message check below still fails it.
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

}  // namespace
