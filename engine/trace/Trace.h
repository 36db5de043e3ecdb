#pragma once
// The run's trace: one JSON object per line, in order, each with the frame, the game clock
// and a kind ("scene", "state", "analytics", "pref", "log", ...). Off unless a file is
// opened or memory capture is on.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

namespace engine {

struct Time;

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  Status Open(const std::string& path);
  void Close();
  /// Keeps records in memory too (tests read Records()).
  void SetCapture(bool capture) { _capture = capture; }
  bool Enabled() const { return _file != nullptr || _capture; }

  /// Adds frame, t and kind to the fields (a field of the same name is dropped) and writes
  /// the record. Fields that are not an object are kept under "value".
  void Record(const std::string& kind, nlohmann::json fields = nlohmann::json::object());

  const std::vector<nlohmann::json>& Records() const { return _records; }
  std::vector<nlohmann::json> OfKind(const std::string& kind) const;

 private:
  friend class World;
  const Time* _time = nullptr;
  std::FILE* _file = nullptr;
  bool _capture = false;
  std::vector<nlohmann::json> _records;
};

}  // namespace engine
