#include "app/headless/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/headless/Script.h"

namespace app {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kDemoSeconds = 5.0;
}  // namespace

int RunHeadless(GameSession& session, const Options& options) {
  std::optional<ScriptPlayer> script;
  if (!options.scriptPath.empty()) {
    std::vector<ScriptStep> steps;
    if (auto st = LoadScript(options.scriptPath, steps); !st) {
      std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
      return 2;
    }
    script.emplace(std::move(steps));
  }
  engine::World& world = session.World();
  const auto& time = world.GetTime();

  double seconds = options.seconds.value_or(options.demo ? kDemoSeconds : 0.0);
  long long frames = options.frames.value_or(-1);
  // Without a stop condition, a script runs to its end, and otherwise a short run is made.
  const bool untilScriptEnds = !options.frames && !options.seconds && script;
  if (!options.frames && !options.seconds && !script) seconds = options.demo ? kDemoSeconds : 3.0;

  long long frame = 0;
  while (true) {
    if (frames >= 0 && frame >= frames) break;
    if (frames < 0 && !untilScriptEnds && time.time + 1e-6 >= seconds) break;
    if (untilScriptEnds && script->Finished()) break;
    if (script) script->BeforeFrame(world);
    world.Step(kFrameTime);
    ++frame;
    if (time.timeScale <= 0.0f && frame > 10'000'000) break;
  }
  world.Prefs().Flush();
  if (script && script->Failures() > 0) {
    std::fprintf(stderr, "vimmo: %d script step(s) failed (see the log above)\n", script->Failures());
    return 1;
  }
  if (options.demo)
    std::printf("vimmo: headless demo ran %lld frames (%.2f s of game time) in scene \"%s\"\n", frame, time.time,
                world.ActiveSceneName().c_str());
  return 0;
}

}  // namespace app
