#pragma once
// The command line of build/vimmo.
#include <optional>
#include <string>

#include "engine/core/Status.h"

namespace app {

struct Options {
  bool headless = false;
  bool demo = false;
  bool help = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  unsigned long long seed = 1;
  /// --seed was given; without it the window takes a seed from the clock (ChooseSeed).
  bool seedGiven = false;
  std::string dataDir;  ///< empty: the default data directory
  std::string tracePath;
  std::string scriptPath;
  std::string screenshotPath;
  std::string assetsDir;  ///< empty: the assets built into the program's configuration
  std::optional<int> level;
  std::string scene;  ///< a staging scene to open instead of the game
  std::string ads;    ///< simulated ad network settings, "fill=0.5,latency=1"
  /// A set UTC start of the wall clock (seconds since 1970) that advances with the game clock.
  std::optional<long long> clock;
  bool autoplay = false;
  int levels = 1;
  /// Check the trace of a finished autoplay run (with its --data-dir and --levels) instead
  /// of playing.
  std::string soakCheck;
  /// The window advances a fixed 1/60 s a frame, as headless runs do, however long drawing takes.
  bool fixedStep = false;
  /// Development shortcuts and the debug window.
  bool dev = false;
  /// Autoplay presses what is drawn, through hit-testing (always so in the window).
  bool hitTest = false;
  /// The screen in pixels: headless, what the interface is laid out for; the window's size.
  int screenWidth = 1280;
  int screenHeight = 720;
};

/// Parses argv; a bad argument fails with a message that names it.
engine::Status ParseOptions(int argc, char** argv, Options& out);
const char* UsageText();
/// Headless runs repeat: their seed is --seed or 1. The window plays a new game each
/// launch: without --seed it takes clockSeed.
void ChooseSeed(Options& options, unsigned long long clockSeed);

}  // namespace app
