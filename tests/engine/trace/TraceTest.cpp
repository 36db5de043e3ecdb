// The run's trace: records carry frame, clock and kind; preference writes, analytics
// events, log lines and scene loads show up in it once capture is on.
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

namespace enginetest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records in frame 3 alone, so the test knows exactly which frame number and clock value the
// record has to carry.
class Stamper : public engine::Component {
 public:
  void Update() override {
    if (GetTime().frameCount == 3) GetWorld().GetTrace().Record("state", {{"name", "Play"}, {"level", 4}});
  }
};

TEST(Trace, IsOffUntilCaptureOrAFileTurnsItOn) {
  engine::Trace t;
  EXPECT_FALSE(t.Enabled());
  // A record made while the trace is off is dropped; it does not turn up later when capture is
  // switched on, so one record is expected at the end.
  t.Record("state");
  EXPECT_THAT(t.Records(), IsEmpty());
  t.SetCapture(true);
  EXPECT_TRUE(t.Enabled());
  t.Record("state");
  EXPECT_EQ(t.Records().size(), 1u);
}

TEST(Trace, RecordsCarryFrameClockKindAndFields) {
  engine::World w;
  w.GetTrace().SetCapture(true);
  w.CreateObject("o").AddComponent<Stamper>();
  // Frame 3 is reached at 3 x 0.5 = 1.5 s. Frames 4 and 5 show that nothing more is recorded
  // afterwards.
  w.RunFrames(5, 0.5f);
  const auto states = w.GetTrace().OfKind("state");
  ASSERT_EQ(states.size(), 1u);
  const json& r = states[0];
  EXPECT_EQ(r["frame"], 3);
  EXPECT_DOUBLE_EQ(r["t"].get<double>(), 1.5);
  EXPECT_EQ(r["kind"], "state");
  EXPECT_EQ(r["name"], "Play");
  EXPECT_EQ(r["level"], 4);
}

TEST(Trace, FieldsCannotOverwriteTheStamp) {
  engine::World w;
  w.GetTrace().SetCapture(true);
  w.Step(0.25f);
  // All three stamp names are passed as fields with wrong values. The record must keep its own
  // kind, frame 1 and 0.25 s.
  w.GetTrace().Record("state", {{"kind", "other"}, {"frame", 99}, {"t", -1}});
  const json& r = w.GetTrace().Records().back();
  EXPECT_EQ(r["kind"], "state");
  EXPECT_EQ(r["frame"], 1);
  EXPECT_DOUBLE_EQ(r["t"].get<double>(), 0.25);
}

TEST(Trace, WritesOneJsonObjectPerLineToAFile) {
  const std::string path = ::testing::TempDir() + "/trace_test.jsonl";
  {
    engine::World w;
    ASSERT_TRUE(w.GetTrace().Open(path).ok());
    // The file is already open here, yet only two lines are expected below, so stepping an empty
    // world must not trace anything by itself.
    w.Step(1.0f / 60);
    w.GetTrace().Record("state", {{"name", "Win"}});
    w.GetLog().Info("hello");
    // Closed, and the world gone, before the file is read back, so the reader does not depend on
    // output still held in a buffer.
    w.GetTrace().Close();
  }
  std::ifstream in(path);
  std::string line;
  std::vector<json> lines;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Win");
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_EQ(lines[1]["kind"], "log");
  EXPECT_EQ(lines[1]["text"], "hello");
  std::remove(path.c_str());
}

TEST(Trace, OpeningAnUnwritablePathFailsNamingIt) {
  engine::Trace t;
  const engine::Status st = t.Open("/nonexistent-dir/trace.jsonl");
  EXPECT_FALSE(st.ok());
  EXPECT_THAT(st.error(), HasSubstr("/nonexistent-dir/trace.jsonl"));
  // A failed open must not leave the trace switched on.
  EXPECT_FALSE(t.Enabled());
}

TEST(Trace, RecordsFromOtherThreadsAreKeptWhole) {
  engine::World w;
  w.GetTrace().SetCapture(true);
  // The only step comes before the threads start, so frame 1 and 0.5 s are the right stamp for
  // every record they cause.
  w.Step(0.5f);
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  // Each worker gets its own copy of i, which the loop goes on changing, but shares w by
  // reference; the joins below keep w alive for as long as they run.
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&w, i] {
      for (int n = 0; n < kEach; ++n) w.GetLog().Info("worker " + std::to_string(i));
    });
  // The main thread records directly while the workers come in through the log, so both ways into
  // the trace run at the same time.
  for (int n = 0; n < kEach; ++n) w.GetTrace().Record("state", {{"n", n}});
  // The counts mean something only after the joins, when all 4 x 200 = 800 log lines are in.
  for (auto& t : threads) t.join();
  const auto logs = w.GetTrace().OfKind("log");
  ASSERT_EQ(logs.size(), static_cast<std::size_t>(kThreads * kEach));
  for (const auto& r : logs) {
    EXPECT_EQ(r["frame"], 1);
    EXPECT_DOUBLE_EQ(r["t"].get<double>(), 0.5);
  }
  EXPECT_EQ(w.GetTrace().OfKind("state").size(), static_cast<std::size_t>(kEach));
}

// Capture is turned on before each test body, since whatever happens earlier would be missing from
// the trace.
class TraceWorld : public ::testing::Test {
 protected:
  void SetUp() override { w.GetTrace().SetCapture(true); }
  engine::World w;
};

TEST_F(TraceWorld, PreferenceWritesAppear) {
  w.Prefs().SetInt("coins", 120);
  w.Prefs().SetFloat("volume", 0.5f);
  w.Prefs().SetString("skin", "cat");
  const auto prefs = w.GetTrace().OfKind("pref");
  ASSERT_EQ(prefs.size(), 3u);
  EXPECT_EQ(prefs[0]["key"], "coins");
  EXPECT_EQ(prefs[0]["type"], "int");
  EXPECT_EQ(prefs[0]["value"], 120);
  EXPECT_EQ(prefs[1]["type"], "float");
  // 0.5 is exact in binary, so the float survives widening to a double and can be compared without
  // a tolerance.
  EXPECT_DOUBLE_EQ(prefs[1]["value"].get<double>(), 0.5);
  EXPECT_EQ(prefs[2]["value"], "cat");
}

TEST_F(TraceWorld, AnalyticsEventsAppearOnceEach) {
  // Put in after capture was turned on: a service that is swapped in must be connected to the
  // trace as well.
  w.SetAnalytics(std::make_unique<engine::RecordingAnalytics>());
  w.GetAnalytics().Initialize();
  w.GetAnalytics().DesignEvent("level_start");
  w.GetAnalytics().AdEvent("show", "rewarded", "admob", "extra_time");
  // Replacing another service must not wire analytics twice.
  w.SetPreferences(std::make_unique<engine::MemoryPreferenceStore>());
  w.GetAnalytics().DesignEvent("level_end");
  w.Prefs().SetInt("level", 2);
  const auto events = w.GetTrace().OfKind("analytics");
  // Initialize, two design events and one ad event. Had analytics been wired twice, level_end
  // would appear twice and make five.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["event"], "initialize");
  EXPECT_EQ(events[1]["event"], "design");
  EXPECT_EQ(events[1]["name"], "level_start");
  EXPECT_EQ(events[2]["action"], "show");
  EXPECT_EQ(events[2]["adType"], "rewarded");
  EXPECT_EQ(events[2]["network"], "admob");
  EXPECT_EQ(events[2]["placement"], "extra_time");
  EXPECT_EQ(events[3]["name"], "level_end");
  // The replacement store is traced too, and its single write is recorded once.
  EXPECT_EQ(w.GetTrace().OfKind("pref").size(), 1u);
}

TEST_F(TraceWorld, LogLinesAppear) {
  w.GetLog().Warning("low memory");
  const auto logs = w.GetTrace().OfKind("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "warning");
  EXPECT_EQ(logs[0]["text"], "low memory");
}

TEST_F(TraceWorld, SceneLoadsAppear) {
  w.RegisterScene("Level", [](engine::World&) { return engine::Status::Ok(); });
  w.RegisterScene("Broken", [](engine::World&) { return engine::Status::Fail("bad.json: no root"); });
  // The call only requests the load. Its outcome is stamped with frame 1, so the load itself is
  // carried out in the Step that follows.
  w.LoadSceneAsync("Level");
  w.Step(1.0f / 60);
  // No Step follows, but the failure of this unknown name must still be recorded before anything
  // about Broken.
  w.LoadSceneAsync("Missing");
  ASSERT_FALSE(w.LoadSceneNow("Broken").ok());
  const auto scenes = w.GetTrace().OfKind("scene");
  // Two records for each of the three loads, with the outcome second.
  ASSERT_EQ(scenes.size(), 6u);
  EXPECT_EQ(scenes[0]["event"], "requested");
  EXPECT_EQ(scenes[0]["name"], "Level");
  EXPECT_EQ(scenes[1]["event"], "done");
  EXPECT_EQ(scenes[1]["frame"], 1);
  EXPECT_EQ(scenes[2]["event"], "requested");
  EXPECT_EQ(scenes[3]["event"], "failed");
  EXPECT_EQ(scenes[3]["name"], "Missing");
  EXPECT_EQ(scenes[4]["name"], "Broken");
  EXPECT_EQ(scenes[5]["event"], "failed");
  EXPECT_THAT(scenes[5]["error"].get<std::string>(), HasSubstr("bad.json: no root"));
}

}  // namespace
}  // namespace enginetest
