#pragma once
// build/vimmo --soak-check TRACE --data-dir DIR --levels N: checks a finished autoplay run
// (see SoakCheck) and prints its one-line summary last.
#include "app/cli/Options.h"

namespace app {

/// 0 when every check passed, 1 when one failed, 2 when the files cannot be read.
int RunSoakCheck(const Options& options);

}  // namespace app
