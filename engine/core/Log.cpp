/*
 * Echoes, announces and stores log lines, and searches the stored ones. Write does all three steps
 * under the recursive mutex that Count and Contains also take.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  std::lock_guard lock(_mutex);
  if (_echo && level >= _echoMinimum) std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
  OnLine.Raise(line);
  // The move comes last because the listeners read the line. A line that a listener writes during
  // OnLine is therefore stored before the one that triggered it.
  if (_capture) _lines.push_back(std::move(line));
}

int Log::Count(LogLevel level, std::string_view contains) const {
  std::lock_guard lock(_mutex);
  int n = 0;
  for (const auto& l : _lines)
    if (l.level == level && l.text.find(contains) != std::string::npos) ++n;
  return n;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(_mutex);
  for (const auto& l : _lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
