#pragma once
// Where the game keeps its files (preferences, analytics), and creating that place.
#include <string>

#include "engine/core/Status.h"

namespace engine {

/// `$XDG_DATA_HOME/<appDirName>` when that variable holds an absolute path, else
/// `$HOME/.local/share/<appDirName>`.
std::string DefaultDataDir(const std::string& appDirName);

/// Creates the directory and its missing parents; ok when it already exists.
Status EnsureDir(const std::string& dir);

}  // namespace engine
