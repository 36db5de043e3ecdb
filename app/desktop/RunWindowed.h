#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context, the 3D scene, the
// user interface and the debug window drawn over it, and SDL's input fed into the world.
#include <functional>
#include <optional>
#include <string>

#include "app/cli/Options.h"
#include "app/session/GameSession.h"

namespace engine {
class World;
}

namespace app {

struct WindowRunSettings {
  std::optional<long long> frames;  ///< stop after this many frames
  std::optional<double> seconds;    ///< stop after this much game time
  std::string screenshotPath;       ///< PNG of the last frame
  std::string scriptPath;           ///< scripted input, as for headless runs (stops at its end)
  /// Called before each frame reads its events, with the frame's index (tests push SDL
  /// events from here).
  std::function<void(long long frame)> beforeFrame;
  /// Asked after each frame; true ends the run (autoplay says when it is done).
  std::function<bool()> finished;
  /// Every frame advances kFixedFrameTime of game time, as a headless run does.
  bool fixedStep = false;
  int width = 1280;
  int height = 720;
  std::string title = "Vimmo Hole";
};

/// Runs the world in a window until it is closed or a stop condition is met. Returns the
/// exit code: 0 when the run ended as asked, 1 when no window could be opened (the message
/// says why), a script step failed or the screenshot could not be written, 2 for a bad file.
int RunWindow(engine::World& world, const WindowRunSettings& settings);

/// RunWindow with the command line's frames, seconds, screenshot and script, or autoplay.
int RunWindowed(GameSession& session, const Options& options);

}  // namespace app
