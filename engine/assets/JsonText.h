#pragma once
// Parsing JSON text with an error a person can act on: where it went wrong (line, column)
// and at most 80 characters of what was read there.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

namespace engine {

/// Parses `text`; on failure `out` is left unchanged and the error reads
/// "<source>: not valid JSON at line L, column C: <what was wrong>".
Status ParseJson(std::string_view text, const std::string& source, nlohmann::json& out);

/// A value quoted in a message between `mark`s: at most 80 characters of it, then how long
/// it was. An empty mark quotes without marks.
std::string QuoteForMessage(std::string_view value, std::string_view mark = "'");

}  // namespace engine
