#pragma once
// Runs the game without a window at a fixed frame time, feeding a script if one is given.
#include "app/cli/Options.h"
#include "app/session/GameSession.h"

namespace app {

/// Returns the process exit code: 0 when the run ended as asked.
int RunHeadless(GameSession& session, const Options& options);

}  // namespace app
