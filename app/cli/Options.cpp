/*
 * Turns the command line into an Options value or into an error message. ParseOptions walks argv
 * once, splits the --option=value form, lets the branches fetch their values through one shared
 * lambda and hands numbers to ParseNumber or ParseDouble, which accept a text only as a whole.
 * Combinations that exclude each other are checked after the walk, so the order of the arguments
 * does not matter to them. ChooseSeed works on the parsed result.
 */
#include "app/cli/Options.h"

#include "engine/time/WallClock.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app {

// ParseOptions does not read this text, so an option added there has to be described here by hand.
const char* UsageText() {
  return "Usage: vimmo [options]\n"
         "  --headless            run without a window at a fixed frame time of 1/60 s\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --seed N              seed of the game's random generator (default: 1 headless,\n"
         "                        taken from the clock in the window)\n"
         "  --data-dir DIR        where preferences, analytics and reminders are kept\n"
         "                        (default $XDG_DATA_HOME/vimmo-hole or ~/.local/share/vimmo-hole)\n"
         "  --trace FILE          write a JSON-lines trace of the run\n"
         "  --script FILE         play a JSON list of input actions (see README)\n"
         "  --level N             open level N directly\n"
         "  --clock UTC           start the wall clock at this UTC time (2026-12-24T10:00:00Z); it\n"
         "                        advances with the game clock\n"
         "  --scene NAME          open a staging scene instead of the game: StagingPlayers (player\n"
         "                        bases, touch input, the helper hand), StagingComponents (scene\n"
         "                        components, a navigation agent), StagingStack (stack creator,\n"
         "                        creative movement) or StagingFood (every food kind side by side)\n"
         "  --ads SETTINGS        simulated ad network, e.g. fill=0.5,latency=1.5,fail=0.2\n"
         "  --autoplay            play like a player (with --levels N)\n"
         "  --levels N            number of levels for --autoplay (default 1)\n"
         "  --soak-check TRACE    check a finished autoplay run instead of playing: with its\n"
         "                        --data-dir and --levels, the ledger of both currencies against\n"
         "                        the preference file, progression, error lines and memory\n"
         "  --fixed-step          the window advances 1/60 s of game time a frame, whatever the\n"
         "                        drawing takes (the same frames as a headless run)\n"
         "  --dev                 development shortcuts (Space advances the saved level, F grows\n"
         "                        the hole, L opens the boost popup) and the window's Debug tab\n"
         "  --hit-test            headless autoplay presses what is drawn, through hit-testing\n"
         "  --screen WxH          screen size in pixels (default 1280x720): the window's, or the\n"
         "                        headless one the interface is laid out and pressed on\n"
         "  --screenshot FILE.png write what the window shows after the last frame\n"
         "  --assets DIR          read game content from DIR\n"
         "  --demo                the headless demo (what ./vimmo play runs without a display)\n"
         "  --help                this text\n"
         "Every option with a value also takes the form --option=value.\n";
}

namespace {

// from_chars skips no spaces and takes no leading plus sign, and the ptr == end test refuses
// leftovers, so "12" passes while "12x", " 12" and "" fail. A value too large for T fails through
// ec.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

/// A finite decimal number: strtod would also take "nan", "inf" and overflow to infinity.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // end must have reached the terminator: for "1.5s" it stops at the s and the text is refused.
  return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

/// A bad value quoted in a message: at most 80 characters of it.
std::string Quoted(const std::string& value) {
  // A value of 100 characters comes out as its first 80, then three dots and (100 characters); one
  // of exactly 80 is quoted whole.
  constexpr std::size_t kMax = 80;
  if (value.size() <= kMax) return "'" + value + "'";
  return "'" + value.substr(0, kMax) + "...' (" + std::to_string(value.size()) + " characters)";
}

}  // namespace

engine::Status ParseOptions(int argc, char** argv, Options& out) {
  // Everything is collected in a local copy, so a failure halfway leaves the caller's out as it
  // was.
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // --option=value is the same as --option value.
    std::optional<std::string> inlineValue;
    // Only the first equals sign splits: --ads=fill=0.5,fail=0.2 gives the option --ads and the
    // value fill=0.5,fail=0.2. arg is cut down to the bare name, which the comparisons below and
    // the error messages use.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    bool tookValue = false;
    // Fetches the current option's value: the inline one if there is one, else the next argument,
    // which ++i also takes out of the loop. That argument is taken whatever it looks like, so
    // --frames -5 reaches the range check and fails there.
    auto value = [&](std::string& v) -> engine::Status {
      tookValue = true;
      if (inlineValue) {
        v = *inlineValue;
        return engine::Status::Ok();
      }
      if (i + 1 >= argc) return engine::Status::Fail("option " + arg + " needs a value");
      v = argv[++i];
      return engine::Status::Ok();
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--demo") {
      o.demo = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--fixed-step") {
      o.fixedStep = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--hit-test") {
      o.hitTest = true;
    } else if (arg == "--screen") {
      if (auto st = value(v); !st) return st;
      const auto x = v.find('x');
      int w = 0, h = 0;
      // The npos test comes first because the substr calls rely on a real position. 1280x720
      // splits at index 4 into 1280 and 720; 1280x720x2 fails, as the second number must use up
      // the rest of the text.
      if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), w) ||
          !ParseNumber(std::string_view(v).substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
        return engine::Status::Fail("--screen takes WIDTHxHEIGHT in pixels (64 to 16384 each), not " + Quoted(v));
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frames") {
      if (auto st = value(v); !st) return st;
      long long n = 0;
      if (!ParseNumber(v, n) || n < 0)
        return engine::Status::Fail("--frames takes a whole number >= 0, not " + Quoted(v));
      o.frames = n;
    } else if (arg == "--seconds") {
      if (auto st = value(v); !st) return st;
      double s = 0;
      if (!ParseDouble(v, s) || s < 0)
        return engine::Status::Fail("--seconds takes a finite number >= 0, not " + Quoted(v));
      o.seconds = s;
    } else if (arg == "--seed") {
      if (auto st = value(v); !st) return st;
      // o.seed is unsigned and from_chars takes no minus sign for unsigned types, so -1 fails
      // without a range check of its own.
      if (!ParseNumber(v, o.seed)) return engine::Status::Fail("--seed takes a whole number >= 0, not " + Quoted(v));
      o.seedGiven = true;
    } else if (arg == "--level") {
      if (auto st = value(v); !st) return st;
      int n = 0;
      if (!ParseNumber(v, n) || n < 1)
        return engine::Status::Fail("--level takes a level number >= 1, not " + Quoted(v));
      o.level = n;
    } else if (arg == "--levels") {
      if (auto st = value(v); !st) return st;
      if (!ParseNumber(v, o.levels) || o.levels < 1)
        return engine::Status::Fail("--levels takes a whole number >= 1, not " + Quoted(v));
    } else if (arg == "--data-dir") {
      if (auto st = value(o.dataDir); !st) return st;
      // Empty would quietly mean the current folder.
      if (o.dataDir.empty()) return engine::Status::Fail("--data-dir needs a folder, not an empty value");
    } else if (arg == "--trace") {
      if (auto st = value(o.tracePath); !st) return st;
    } else if (arg == "--soak-check") {
      if (auto st = value(o.soakCheck); !st) return st;
      if (o.soakCheck.empty()) return engine::Status::Fail("--soak-check needs a trace file, not an empty value");
    } else if (arg == "--script") {
      if (auto st = value(o.scriptPath); !st) return st;
    } else if (arg == "--screenshot") {
      if (auto st = value(o.screenshotPath); !st) return st;
    } else if (arg == "--assets") {
      if (auto st = value(o.assetsDir); !st) return st;
    } else if (arg == "--scene") {
      if (auto st = value(o.scene); !st) return st;
    } else if (arg == "--ads") {
      if (auto st = value(o.ads); !st) return st;
    } else if (arg == "--clock") {
      if (auto st = value(v); !st) return st;
      std::int64_t at = 0;
      if (auto st = engine::ParseUtc(v, at); !st) return engine::Status::Fail("--clock: " + st.error());
      o.clock = at;
    } else {
      return engine::Status::Fail("unknown option " + Quoted(arg) + " (see --help)");
    }
    // Only known options get this far. One that never called value has no use for an inline value,
    // so --headless=1 fails here instead of the 1 being dropped unnoticed.
    if (inlineValue && !tookValue) return engine::Status::Fail("option " + arg + " takes no value");
  }
  // This tests whether the optionals hold a value, not what it is: --frames 0 with --seconds 0 is
  // refused as well.
  if (o.frames && o.seconds) return engine::Status::Fail("--frames and --seconds cannot both be given");
  if (!o.scene.empty() && (o.level || o.autoplay || o.demo))
    return engine::Status::Fail("--scene opens a staging scene; it cannot go with --level, --autoplay or --demo");
  out = std::move(o);
  return engine::Status::Ok();
}

void ChooseSeed(Options& options, unsigned long long clockSeed) {
  // seedGiven keeps --seed 1 apart from the default of 1: in the window the first stays 1 and the
  // default is replaced by clockSeed. Headless runs keep options.seed either way.
  if (!options.headless && !options.seedGiven) options.seed = clockSeed;
}

}  // namespace app
