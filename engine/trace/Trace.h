#pragma once
// The run's trace: one JSON object per line, in order, each with the frame, the game clock
// and a kind ("scene", "state", "analytics", "pref", "log", ...). Off unless a file is
// opened or memory capture is on. Records may come from any thread (log lines and
// service callbacks do); they carry the stamp of the frame being run.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

namespace engine {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  Status Open(const std::string& path);
  void Close();
  /// Keeps records in memory too (tests read Records()).
  void SetCapture(bool capture);
  bool Enabled() const { return _enabled.load(std::memory_order_relaxed); }

  /// Adds frame, t and kind to the fields (a field of the same name is dropped) and writes
  /// the record. Fields that are not an object are kept under "value".
  void Record(const std::string& kind, nlohmann::json fields = nlohmann::json::object());

  /// The captured records. Read them on the main thread while no other thread records.
  const std::vector<nlohmann::json>& Records() const { return _records; }
  std::vector<nlohmann::json> OfKind(const std::string& kind) const;

 private:
  friend class World;
  /// The world stamps every record with the frame it is running.
  void SetStamp(std::int64_t frame, double time) {
    _frame.store(frame, std::memory_order_relaxed);
    _time.store(time, std::memory_order_relaxed);
  }
  void UpdateEnabled() { _enabled.store(_file != nullptr || _capture, std::memory_order_relaxed); }

  mutable std::mutex _mutex;
  std::atomic<std::int64_t> _frame{0};
  std::atomic<double> _time{0.0};
  std::atomic<bool> _enabled{false};
  std::FILE* _file = nullptr;
  bool _capture = false;
  std::vector<nlohmann::json> _records;
};

}  // namespace engine
