// Autoplay meets a level that cannot load (its file went bad after the start): the run stops
// with one error line instead of tapping the slot for ever.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/cli/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "app/session/GameSession.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

TEST(AutoplayLoadFailure, ALevelThatCannotLoadStopsTheRunWithOneErrorLine) {
  const fs::path dir = fs::temp_directory_path() / ("vimmo-load-failure-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(VIMMO_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
  app::Options options;
  options.headless = true;
  options.autoplay = true;
  options.levels = 3;
  options.dataDir = (dir / "data").string();
  options.assetsDir = (dir / "assets").string();
  app::GameSession session;
  ASSERT_TRUE(session.Open(options).ok());
  session.World().GetLog().SetCapture(true);
  session.World().GetTrace().SetCapture(true);
  ASSERT_TRUE(session.Begin(options).ok());
  // Checked at the start, gone bad since: the second level's load fails.
  std::ofstream(dir / "assets" / "levels" / "level_2.json") << "{ not json";

  EXPECT_EQ(app::RunHeadless(session, options), 1);
  const engine::Log& log = session.World().GetLog();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "level_2.json"), 1);
  int failedLoads = 0;
  for (const auto& r : session.World().GetTrace().OfKind("scene")) failedLoads += r["event"] == "failed";
  EXPECT_EQ(failedLoads, 1) << "the slot is not tapped again";
  EXPECT_LT(session.World().GetTime().time, 600.0) << "the run stops at once, not at its time limit";
  fs::remove_all(dir);
}

}  // namespace
