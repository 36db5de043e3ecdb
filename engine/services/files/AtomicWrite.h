#pragma once
// Replacing a small file whole: a crash or a full disk leaves the old contents or the new ones,
// never a half-written file.
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace engine {

/// Writes `contents` to `path` through a temporary file beside it and a rename; creates the
/// missing directories. The error names the file.
Status WriteFileAtomically(const std::string& path, std::string_view contents);

}  // namespace engine
