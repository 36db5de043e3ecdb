/*
 * Covers how the next level is chosen and saved, and how scenes are loaded around that choice.
 * AdvanceLevel takes the next entry from the stored pool and writes the pool, the chosen level and
 * the progression level under keys that start with the "G" of the game data. The load calls only
 * request a scene, so the tests let time pass before they ask which one is shown. The progression
 * and its loading screen must survive each load, because the same objects serve the whole test.
 */
#include "flow/progression/LevelProgression.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "flow/progression/EntryInitialization.h"
#include "flow/progression/LevelContextReceiver.h"
#include "flow/progression/NullSafeSingleton.h"
#include "lib/util/Helpers.h"
#include "tests/support/WorldFixture.h"

using Taloro::Components::Progression::GameData;
using Taloro::Components::Progression::LevelProgression;

namespace {

class LevelProgressionTest : public testing_support::WorldFixture {
 protected:
  // Every scene is a stub that leaves one marker object bearing its name, which is how SceneShown
  // recognises it.
  void SetUp() override {
    for (std::string name : {"LevelMap", "Level1", "Level2", "Level3", "Level4", "Level5"})
      world.RegisterScene(name, [name](engine::World& w) {
        w.CreateObject("SceneMarker:" + name);
        return engine::Status::Ok();
      });
    world.Build([&] {
      auto& o = world.CreateObject("LevelProgression");
      // Without this the first scene load would destroy the progression, and the loading screen
      // below it.
      world.DontDestroyOnLoad(o);
      loading = &world.CreateObject("LoadingScreen", &o.GetTransform());
      loading->SetActive(false);
      progression = &o.AddComponent<LevelProgression>();
      // The 3 and 5 bound the levels that are shuffled after the first pass. Level 2 is played in
      // that first pass only.
      progression->_currentData = GameData("Level", "G", "pet", "skin", 3, 5);
      progression->_loadingScreen = loading->SelfRef();
    });
  }
  std::string SceneShown() const {
    for (const auto& o : world.Objects())
      if (!o->IsDestroyed() && o->Name().rfind("SceneMarker:", 0) == 0) return o->Name().substr(12);
    return "";
  }
  LevelProgression* progression = nullptr;
  engine::Object* loading = nullptr;
};

// Nothing is stored yet, so the player counts as being on level 1. The advance hands out 2 and
// saves the rest of the first pass, each entry followed by three dots.
TEST_F(LevelProgressionTest, FirstAdvanceOnAFreshInstall) {
  EXPECT_EQ(progression->AdvanceLevel(), 2);
  EXPECT_EQ(Prefs().GetString("GLP"), "3...4...5...");
  EXPECT_EQ(Prefs().GetInt("GLUL"), 2);
  EXPECT_EQ(Prefs().GetInt("GTAL"), 2);
  EXPECT_EQ(Analytics().DesignNames(), std::vector<std::string>{"Unlocked_Level_2"});
  EXPECT_EQ(LevelProgression::Current.Get(), progression);
}

TEST_F(LevelProgressionTest, FirstPassInOrderThenShufflesOfTheTutorialRange) {
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) got.push_back(progression->AdvanceLevel());
  EXPECT_EQ(got, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Prefs().GetString("GLP"), "") << "a pool with one entry left empties";
  for (int pass = 0; pass < 3; ++pass) {
    // Three draws use up exactly one refill of 3, 4 and 5. The order is random, so the values are
    // sorted before they are compared.
    std::vector<int> shuffled;
    for (int i = 0; i < 3; ++i) shuffled.push_back(progression->AdvanceLevel());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{3, 4, 5})) << "pass " << pass;
  }
  // Starting from 1, the 4 advances of the first pass and 3 passes of 3 make 1 + 4 + 9 = 14.
  EXPECT_EQ(progression->GetPlayerProgressionLevel(), 14);
}

// The unreadable "x" is dropped with one error, 4 is handed out, and 5 is all that is written
// back.
TEST_F(LevelProgressionTest, PoolWithBadPieceKeepsTheRestAndLogs) {
  Prefs().SetString("GLP", "4...x...5...");
  Prefs().SetInt("GLUL", 3);
  EXPECT_EQ(progression->AdvanceLevel(), 4);
  EXPECT_EQ(Prefs().GetString("GLP"), "5...");
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "Value in string was not an int."), 1);
}

// An edited save may hold any integer. The progression level is read as at least 1 (0 would
// lock the map) with no upper bound; "LUL" and the pool's entries within the level scenes 1..5,
// so the next scene always exists. Stored values stay until the next write.
TEST_F(LevelProgressionTest, StoredProgressionOutsideItsRangeIsReadWithinIt) {
  const struct {
    int tal, lul;
    const char* pool;
    // A next of -1 marks a case whose result comes from a shuffle. For it only the range 1 to 5 is
    // checked.
    int talRead, next;
  } cases[] = {
      {0, 1, "", 1, 2},                     // 0 locks nothing: the first pass starts
      {-2147483647 - 1, 99, "", 1, -1},     // LUL 99 reads as 5: a shuffled refill of 3..5
      {7, 0, "", 7, 2},                     // LUL 0 reads as 1: the first pass
      {5000, 3, "99...0...4...", 5000, 5},  // 99 reads as 5, 0 as 1
      {2147483647, 3, "4...", 2147483647, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tal);
    Prefs().SetInt("GTAL", c.tal);
    Prefs().SetInt("GLUL", c.lul);
    Prefs().SetString("GLP", c.pool);
    EXPECT_EQ(progression->GetPlayerProgressionLevel(), c.talRead);
    EXPECT_EQ(Prefs().GetInt("GTAL"), c.tal) << "left as stored until written";
    const int next = progression->AdvanceLevel();
    if (c.next > 0) {
      EXPECT_EQ(next, c.next);
    }
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 5);
    // The advance counts on from the value as read, not as stored: 0 is read as 1 and becomes 2.
    // The largest int stays as it is.
    EXPECT_EQ(Prefs().GetInt("GTAL"), c.talRead < 2147483647 ? c.talRead + 1 : c.talRead) << "no overflow";
  }
  // Two cases store a progression level below 1 and two a last level outside 1 to 5, yet each key
  // is reported a single time.
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "'GTAL'"), 1) << "logged once, naming the key";
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "'GLUL'"), 1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "'GLP'"), 1);
}

TEST_F(LevelProgressionTest, LoadingScreenShowsAtLeastHalfASecond) {
  progression->LoadMapLevel(false, 0);
  EXPECT_TRUE(loading->ActiveSelf());
  EXPECT_TRUE(progression->IsLoading());
  Frames(2);
  EXPECT_EQ(SceneShown(), "LevelMap") << "the scene itself loads within a frame or two";
  EXPECT_TRUE(loading->ActiveSelf());
  // Two frames and 0.45 s fall just short of the half second; the 0.05 s that follow complete it.
  Simulate(0.45);
  EXPECT_TRUE(loading->ActiveSelf());
  Simulate(0.05);
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(progression->IsLoading());
}

// Requests made during a load are discarded, not queued: after a full second the map is still
// shown and the trace holds one request. The same restart goes through once the load is over.
TEST_F(LevelProgressionTest, GuardedCallsAreDroppedWhileALoadRuns) {
  progression->LoadMapLevel(false, 0);
  progression->RestartLevel(true, 3);
  progression->LoadMapLevel(true, 2);
  Simulate(1.0);
  EXPECT_EQ(SceneShown(), "LevelMap");
  auto loads = world.GetTrace().OfKind("scene");
  EXPECT_EQ(std::count_if(loads.begin(), loads.end(), [](auto& r) { return r["event"] == "requested"; }), 1);
  progression->RestartLevel(true, 3);
  Simulate(1.0);
  EXPECT_EQ(SceneShown(), "Level3");
}

// The refill after the first pass is the library's shuffle, drawing its seed from the world's.
TEST_F(LevelProgressionTest, TheRefillIsTheHelpersShuffleSeededFromTheWorld) {
  world.Rng().Seed(7);
  for (int i = 0; i < 4; ++i) progression->AdvanceLevel();  // the first pass, 2 to 5, draws nothing
  std::vector<int> got;
  for (int i = 0; i < 3; ++i) got.push_back(progression->AdvanceLevel());
  // A second generator with the same seed repeats the world's draws. The lists match only if the
  // refill starts from 3, 4, 5 in ascending order and nothing else has drawn from the world's
  // generator before it.
  engine::Random rng(7);
  std::vector<int> expected{3, 4, 5};
  Taloro::Helpers::Shuffle(expected, rng);
  EXPECT_EQ(got, expected);
}

// Level 0 falls back to the first scene. Each load gets 0.6 s, enough to outlast the half second
// of the loading screen.
TEST_F(LevelProgressionTest, LoadLevelPicksTheScene) {
  struct Case {
    int level;
    std::string scene;
  };
  for (const Case& c : {Case{0, "Level1"}, Case{1, "Level1"}, Case{2, "Level2"}, Case{5, "Level5"}}) {
    progression->LoadLevel(c.level, true, false);
    Simulate(0.6);
    EXPECT_EQ(SceneShown(), c.scene) << "level " << c.level;
  }
  EXPECT_EQ(Prefs().GetInt("GTAL", 1), 1) << "no advance for levels within range";
}

// Records the level context the progression hands a loaded scene.
struct ContextRecorder : engine::Component, Taloro::Components::Progression::ILevelContextReceiver {
  // Only the level number is kept; the two flags are ignored.
  void ReceiveLevelContext(bool, int level, bool) override { levels.push_back(level); }
  std::vector<int> levels;
};

// Past the last scene a map level plays the scene the last advance chose and keeps it for
// replays; the loaded scene is told the map level, and loading moves nothing on.
TEST_F(LevelProgressionTest, AMapLevelPastTheLastScenePlaysTheLastAdvancesSceneAndKeepsIt) {
  // Replaces the fixture's Level3 with one that also carries the recorder.
  world.RegisterScene("Level3", [](engine::World& w) {
    w.CreateObject("SceneMarker:Level3").AddComponent<ContextRecorder>();
    return engine::Status::Ok();
  });
  Prefs().SetInt("GTAL", 8);
  Prefs().SetString("GLP", "4...");
  Prefs().SetInt("GLUL", 3);
  // Map level 8 lies beyond the 5 scenes, so the last chosen level, 3, decides the scene. That
  // choice is saved under "GLS8" for later replays.
  progression->LoadLevel(5 + 3, true, true);
  Simulate(0.6);
  EXPECT_EQ(SceneShown(), "Level3");
  ASSERT_NE(world.FindFirst<ContextRecorder>(), nullptr);
  EXPECT_EQ(world.FindFirst<ContextRecorder>()->levels, std::vector<int>{8}) << "the map level, not the scene's";
  EXPECT_EQ(Prefs().GetInt("GTAL"), 8) << "loading advances nothing";
  EXPECT_EQ(Prefs().GetInt("GLUL"), 3);
  EXPECT_EQ(Prefs().GetString("GLP"), "4...");
  EXPECT_EQ(Prefs().GetInt("GLS8"), 3);

  // Takes the 4 from the pool and moves the progression level from 8 to 9, so map level 9 now
  // plays Level4.
  EXPECT_EQ(progression->AdvanceLevel(), 4);  // the level was won
  progression->LoadLevel(9, true, true);
  Simulate(0.6);
  EXPECT_EQ(SceneShown(), "Level4");
  // The last advance now points to 4, but the 3 saved for slot 8 takes precedence.
  progression->LoadLevel(8, false, false);  // a replay of the finished slot
  Simulate(0.6);
  EXPECT_EQ(SceneShown(), "Level3");
  EXPECT_EQ(Prefs().GetInt("GTAL"), 9) << "one advance for the one won level";
}

// Unlike the map load and the restart, LoadLevel goes through while another load is running, so
// both requests reach the trace.
TEST_F(LevelProgressionTest, LoadLevelIsNotGuarded) {
  progression->LoadMapLevel(false, 0);
  progression->LoadLevel(2, true, false);
  auto loads = world.GetTrace().OfKind("scene");
  EXPECT_EQ(std::count_if(loads.begin(), loads.end(), [](auto& r) { return r["event"] == "requested"; }), 2);
}

TEST_F(LevelProgressionTest, UnknownSceneDoesNotLeaveTheGameStuck) {
  progression->LoadLevel(4, true, false);
  Simulate(0.6);
  // Level4 was loaded once with its working stub. From here on the same name fails, so the marker
  // seen below is the one left by the earlier load.
  world.RegisterScene("Level4",
                      [](engine::World&) { return engine::Status::Fail("Level4.json: field \"food\" is missing"); });
  progression->RestartLevel(true, 4);
  Simulate(0.6);
  EXPECT_EQ(SceneShown(), "Level4") << "a failed load keeps the scene that was there";
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(progression->IsLoading()) << "later requests must work again";
  EXPECT_TRUE(Log().Contains("Level4.json: field \"food\" is missing"));
  progression->LoadMapLevel(false, 0);
  Simulate(0.6);
  EXPECT_EQ(SceneShown(), "LevelMap");
}

// A player tapping a level that cannot load again and again stays on the map, and the log
// says why once.
TEST_F(LevelProgressionTest, ALevelThatCannotLoadIsLoggedOnceHoweverOftenItIsAskedFor) {
  progression->LoadMapLevel(false, 0);
  Simulate(0.6);
  world.RegisterScene("Level4",
                      [](engine::World&) { return engine::Status::Fail("Level4.json: field \"food\" is missing"); });
  for (int tap = 0; tap < 5; ++tap) {
    progression->LoadLevel(4, true, false);
    Simulate(0.6);
    EXPECT_FALSE(progression->IsLoading());
  }
  EXPECT_EQ(SceneShown(), "LevelMap");
  EXPECT_EQ(progression->FailedLoads(), 5);
  // Counts errors of any text, so a differently worded message on a later tap would fail here too.
  EXPECT_EQ(Log().Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "Level4.json: field \"food\" is missing"), 1);
  auto failed = world.GetTrace().OfKind("scene");
  EXPECT_EQ(std::count_if(failed.begin(), failed.end(), [](auto& r) { return r["event"] == "failed"; }), 5)
      << "the trace still records every failed load";
}

TEST_F(LevelProgressionTest, SpaceKeyAdvancesAndLogsTheLevelOnlyInDevMode) {
  // One frame with the key up, one with it down and one up again make a single complete press.
  const auto pressSpace = [&] {
    Frames(1);
    world.GetInput().SetKey(engine::Key::Space, true);
    Frames(1);
    world.GetInput().SetKey(engine::Key::Space, false);
    Frames(1);
  };
  pressSpace();
  EXPECT_FALSE(Prefs().HasKey("GLUL")) << "a player's Space leaves the saved progression alone";
  world.SetDevMode(true);
  pressSpace();
  EXPECT_EQ(Prefs().GetInt("GLUL"), 2);
  EXPECT_TRUE(Log().Contains("2"));
}

TEST_F(LevelProgressionTest, EntryStartsAnalyticsAndLoadsTheMap) {
  world.Build([&] { world.CreateObject("Entry").AddComponent<EntryInitialization>(); });
  // Analytics is ready as soon as the entry object is built, before the map has loaded.
  EXPECT_TRUE(Analytics().IsInitialized());
  Simulate(0.6);
  EXPECT_EQ(SceneShown(), "LevelMap");
  EXPECT_TRUE(LevelProgression::Current) << "the progression survives the load";
}

// Counts how often the creation hook runs.
class Counter : public NullSafeSingleton<Counter> {
 public:
  int created = 0;
  void OnSingletonCreated() override { ++created; }
};

TEST_F(LevelProgressionTest, NullSafeSingletonCreatesOneAndLaterCopiesRemoveThemselves) {
  // The first access creates the instance on an object named after the class; later accesses
  // return the same one.
  Counter& c = Counter::Current(world);
  EXPECT_EQ(c.GetObject().Name(), "Counter");
  EXPECT_EQ(c.created, 1);
  EXPECT_EQ(&Counter::Current(world), &c);
  // The copy destroys its own object while being added, and the first instance stays the current
  // one.
  auto& dup = world.CreateObject("Second").AddComponent<Counter>();
  EXPECT_TRUE(dup.GetObject().IsDestroyed());
  progression->LoadMapLevel(false, 0);
  Simulate(0.6);
  EXPECT_EQ(&Counter::Current(world), &c) << "marked to survive scene loads";
}

}  // namespace
