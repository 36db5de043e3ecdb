// build/vimmo: the game, windowed or headless.
#include <chrono>
#include <cstdio>

#include "app/cli/Options.h"
#include "app/desktop/RunWindowed.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/SoakCommand.h"
#include "app/session/GameSession.h"

// Returns 2 when the options or the session's start fail and 0 for help; otherwise the code comes
// from the soak check or the runner.
int main(int argc, char** argv) {
  app::Options options;
  if (auto st = app::ParseOptions(argc, argv, options); !st) {
    std::fprintf(stderr, "vimmo: %s\n%s", st.error().c_str(), app::UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  // Branches off before a session exists, so a check opens no GameSession.
  if (!options.soakCheck.empty()) return app::RunSoakCheck(options);
  // Must run before Open, which seeds the world's generator and the ad network from options.seed.
  app::ChooseSeed(options,
                  static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count()));
  // The demo plays the first level.
  if (options.demo && !options.level) options.level = 1;
  app::GameSession session;
  // Open registers the scenes that Begin loads, so the order is fixed.
  if (auto st = session.Open(options); !st) {
    std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
    return 2;
  }
  if (auto st = session.Begin(options); !st) {
    std::fprintf(stderr, "vimmo: %s\n", st.error().c_str());
    return 2;
  }
  if (!options.headless) return app::RunWindowed(session, options);
  return app::RunHeadless(session, options);
}
