/*
 * Drives a game session frame by frame without a window, advancing the game by a fixed 1/60 s per
 * frame however long the frame takes to compute. RunHeadless picks the source of input: the
 * built-in demo, a script from a path, autoplay, or none. In its loop the script acts first, then
 * the world steps, then the debug pass runs, until a frame count, a game time or the script's end
 * stops it. RunAutoplay has its own loop and limits. Both flush the preferences after the last
 * frame and turn the outcome into an exit code.
 */
#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/headless/Autoplay.h"
#include "app/headless/Script.h"
#include "app/session/DebugPass.h"

namespace app {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
// The waits in the demo script add up to 30.5 s, so the clock ends the demo during the last wait,
// before the script has finished.
constexpr double kDemoSeconds = 30.0;

// What the demo does when no script is given: start the level and steer a wide loop.
constexpr const char* kDemoScript = R"([{"wait": 0.5}, {"click": "StartButton"},
  {"joystick": [0.0, 1.0]}, {"wait": 3}, {"joystick": [1.0, 0.0]}, {"wait": 2.5}, {"joystick": [0.0, -1.0]},
  {"wait": 3}, {"joystick": [-1.0, 0.0]}, {"wait": 5}, {"joystick": [0.0, 1.0]}, {"wait": 3.5},
  {"joystick": [1.0, 0.0]}, {"wait": 5}, {"joystick": [0.0, -1.0]}, {"wait": 5}, {"joystick": [-0.7, 0.7]},
  {"wait": 3}])";

void PrintDemoSummary(engine::World& world) {
  const auto& trace = world.GetTrace();
  int swallowed = 0, growth = 0;
  double points = 0.0;
  for (const auto& rec : trace.Records()) {
    const std::string kind = rec.value("kind", "");
    if (kind == "swallow") {
      ++swallowed;
      points += rec.value("reward", 0.0);
    }
    if (kind == "growth") ++growth;
  }
  std::printf("vimmo: demo: %d items swallowed for %.1f points, %d growth steps, in %.1f s of play\n", swallowed,
              points, growth, world.GetTime().time);
}
}  // namespace

int RunAutoplay(GameSession& session, const Options& options) {
  engine::World& world = session.World();
  Autoplay player(options.levels, options.seed);
  player.SetHitTested(options.hitTest);
  const auto wallStart = std::chrono::steady_clock::now();
  // A level lasts a few minutes of game time at most; stop a stuck run instead of hanging.
  const double limit = 300.0 * options.levels;
  // The limit is in game time, not wall time: 10 levels may use up to 3000 s of it.
  while (!player.Finished() && player.StoppedBecause().empty() && world.GetTime().time < limit) {
    player.BeforeFrame(world);
    world.Step(kFrameTime);
  }
  world.Prefs().Flush();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf(
      "autoplay: %d of %d levels, %d won, %.0f coins paid at level ends, balance %.0f, gems %.0f, %d skins bought, "
      "%d wheel spins, %.1f s of game time in %.1f s (%.0f x)\n",
      player.LevelsDone(), options.levels, player.Wins(), player.CoinsPaid(), Autoplay::Balance(), Autoplay::Gems(),
      player.SkinsBought(), player.WheelSpins(), world.GetTime().time, wall,
      wall > 0 ? world.GetTime().time / wall : 0.0);
  if (!player.StoppedBecause().empty()) {
    std::fprintf(stderr, "vimmo: autoplay stopped: %s\n", player.StoppedBecause().c_str());
    return 1;
  }
  if (!player.Finished()) {
    std::fprintf(stderr, "vimmo: autoplay stopped after %.0f s of game time without finishing\n", world.GetTime().time);
    if (!player.LastRefusal().empty())
      std::fprintf(stderr, "vimmo: the last press that did not go through: %s\n", player.LastRefusal().c_str());
    return 1;
  }
  return 0;
}

// Exit code 2 means the script could not be loaded and no frame ran; 1 means a script step failed
// or autoplay did not finish.
int RunHeadless(GameSession& session, const Options& options) {
  std::optional<ScriptPlayer> script;
  if (options.demo && options.scriptPath.empty()) {
    std::vector<ScriptStep> steps;
    if (auto st = ParseScript(kDemoScript, "the demo script", steps); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }
    script.emplace(std::move(steps));
    session.World().GetTrace().SetCapture(true);
  } else if (!options.scriptPath.empty()) {
    std::vector<ScriptStep> steps;
    if (auto st = LoadScript(options.scriptPath, steps); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }
    script.emplace(std::move(steps));
  }
  engine::World& world = session.World();
  world.GetInput().SetScreenSize({static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});
  const auto& time = world.GetTime();
  if (options.autoplay) return RunAutoplay(session, options);

  double seconds = options.seconds.value_or(options.demo ? kDemoSeconds : 0.0);
  // A frame count wins over seconds: -1 stands for no count, and the time test in the loop applies
  // only then.
  long long frames = options.frames.value_or(-1);
  // Without a stop condition, a script runs to its end, and otherwise a short run is made.
  const bool untilScriptEnds = !options.frames && !options.seconds && script && !options.demo;
  if (!options.frames && !options.seconds && !script) seconds = options.demo ? kDemoSeconds : 3.0;

  long long frame = 0;
  while (true) {
    if (frames >= 0 && frame >= frames) break;
    // The tolerance keeps rounding in the summed frame times from adding a frame: a clock at
    // 2.9999995 counts as 3 s.
    if (frames < 0 && !untilScriptEnds && time.time + 1e-6 >= seconds) break;
    if (untilScriptEnds && script->Finished()) break;
    if (script) script->BeforeFrame(world);
    world.Step(kFrameTime);
    RunDebugPass(world);  // debug buttons work headless too
    ++frame;
    // At a time scale of zero the game clock may never reach the wanted seconds, so the number of
    // frames ends the loop instead.
    if (time.timeScale <= 0.0f && frame > 10'000'000) break;
  }
  world.Prefs().Flush();
  // A failed step does not stop the run; it shows up here, after the remaining steps have had
  // their turn.
  if (script && script->Failures() > 0) {
    std::fprintf(stderr, "vimmo: %d script step(s) failed (see the log above)\n", script->Failures());
    return 1;
  }
  if (options.demo) PrintDemoSummary(world);
  return 0;
}

}  // namespace app
