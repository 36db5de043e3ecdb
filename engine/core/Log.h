#pragma once
// The debug log: information, warning and error lines, kept for tests and traces.
// Safe to write from any thread (advertising callbacks log from the SDK's thread).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  /// Whether lines of at least the given level are echoed to standard error as they come.
  void SetEcho(bool echo, LogLevel minimum = LogLevel::Info) {
    _echo = echo;
    _echoMinimum = minimum;
  }
  /// Whether lines are kept in memory (tests read them with Lines()).
  void SetCapture(bool capture) { _capture = capture; }

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& Lines() const { return _lines; }
  /// Number of captured lines of a level that contain the given text.
  int Count(LogLevel level, std::string_view contains = {}) const;
  bool Contains(std::string_view text) const;
  void ClearCapture() {
    std::lock_guard lock(_mutex);
    _lines.clear();
  }

  /// Raised for every line, captured or not.
  Event<const LogLine&> OnLine;

 private:
  // Recursive: a listener of OnLine may itself write a line.
  mutable std::recursive_mutex _mutex;
  bool _echo = false;
  LogLevel _echoMinimum = LogLevel::Info;
  bool _capture = true;
  std::vector<LogLine> _lines;
};

}  // namespace engine
