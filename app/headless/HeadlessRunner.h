#pragma once
// Runs the game without a window at a fixed frame time, feeding a script if one is given.
#include "app/GameSession.h"
#include "app/cli/Options.h"

namespace app {

/// Returns the process exit code: 0 when the run ended as asked.
int RunHeadless(GameSession& session, const Options& options);

}  // namespace app
