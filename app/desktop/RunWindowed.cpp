/*
 * Turns the command line's options into one windowed run and returns its exit code. RunWindowed
 * copies the options into the settings and RunWindow drives a WindowLoop with them, pacing after
 * each frame until Frame returns false. For autoplay, two hooks let a local player act before a
 * frame and end the run after one.
 */
#include "app/desktop/RunWindowed.h"

#include <cstdio>

#include "app/desktop/WindowLoop.h"
#include "app/headless/Autoplay.h"
#include "engine/scene/World.h"

namespace app {

int RunWindow(engine::World& world, const WindowRunSettings& settings) {
  WindowLoop loop(world, settings);
  if (auto code = loop.Open()) return *code;
  while (loop.Frame()) loop.Pace();
  return loop.Finish();
}

int RunWindowed(GameSession& session, const Options& options) {
  WindowRunSettings settings;
  settings.frames = options.frames;
  settings.seconds = options.seconds;
  settings.screenshotPath = options.screenshotPath;
  settings.scriptPath = options.scriptPath;
  settings.fixedStep = options.fixedStep;
  settings.width = options.screenWidth;
  settings.height = options.screenHeight;
  if (!options.autoplay) return RunWindow(session.World(), settings);
  // Autoplay in the window: the same player as headless, at the window's pace, pressing only
  // what the player can see and reach.
  Autoplay player(options.levels, options.seed);
  player.SetHitTested(true);
  engine::World& world = session.World();
  // Both hooks refer to locals of this function, so they must not be called after it returns.
  settings.beforeFrame = [&player, &world](long long) { player.BeforeFrame(world); };
  settings.finished = [&player] { return player.Finished() || !player.StoppedBecause().empty(); };
  const int code = RunWindow(world, settings);
  std::printf("autoplay: %d of %d levels, %d won, balance %.0f\n", player.LevelsDone(), options.levels, player.Wins(),
              Autoplay::Balance());
  if (!player.StoppedBecause().empty()) {
    std::fprintf(stderr, "vimmo: autoplay stopped: %s\n", player.StoppedBecause().c_str());
    // A stopped player turns 0 into 1, but a failing code from the loop wins: 2 stays 2.
    return code != 0 ? code : 1;
  }
  return code;
}

}  // namespace app
