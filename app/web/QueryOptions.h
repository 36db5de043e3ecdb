#pragma once
// The page's query string as command-line arguments: the browser build takes the options a
// test needs to drive it (`vimmo.html?level=3&seed=2&ads=fill=0&script=road.json`) and no
// others, so a link cannot point the game at a file or folder of its choosing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Status.h"

namespace app {

/// Where a `script` named in the query string is fetched to, below the page's own folder.
inline constexpr const char* kFetchedScriptDir = "/fetched";

struct QueryArguments {
  std::vector<std::string> args;     ///< "--level", "3", ... in the query's order
  std::vector<std::string> ignored;  ///< keys this build takes no option for
};

/// "?level=3&seed=2" → {"--level", "3", "--seed", "2"}. Values are percent-decoded ('+' is a
/// space). A `script` value must be a relative path of letters, digits and "_.-/" without ".."
/// (a file beside the page); it becomes the path it is fetched to. Fails naming the key for an
/// empty value or such a path; keys of no option are skipped and listed.
engine::Status QueryToArguments(std::string_view query, QueryArguments& out);

/// True for a path the page may fetch a script from: relative, inside the page's folder.
bool IsPagePath(std::string_view path);

}  // namespace app
