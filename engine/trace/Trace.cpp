/*
 * Writes stamped JSON records to a file, to memory, or to both. Opening, closing and switching
 * capture each refresh one atomic flag, which Record tests first without locking. The mutex guards
 * the file and the captured list.
 */
#include "engine/trace/Trace.h"

#include <cerrno>
#include <cstring>

namespace engine {

Trace::~Trace() { Close(); }

Status Trace::Open(const std::string& path) {
  // Close takes the same non-recursive mutex, so it must run before the lock below.
  Close();
  std::lock_guard lock(_mutex);
  _file = std::fopen(path.c_str(), "w");
  UpdateEnabled();
  if (!_file) return Status::Fail("cannot write the trace file " + path + ": " + std::strerror(errno));
  return Status::Ok();
}

void Trace::Close() {
  std::lock_guard lock(_mutex);
  if (_file) {
    std::fclose(_file);
    _file = nullptr;
  }
  UpdateEnabled();
}

void Trace::SetCapture(bool capture) {
  std::lock_guard lock(_mutex);
  _capture = capture;
  UpdateEnabled();
}

void Trace::Record(const std::string& kind, nlohmann::json fields) {
  if (!Enabled()) return;
  nlohmann::json rec = nlohmann::json::object();
  rec["frame"] = _frame.load(std::memory_order_relaxed);
  rec["t"] = _time.load(std::memory_order_relaxed);
  rec["kind"] = kind;
  // The stamp wins over fields of the same name: readers sort and filter on it.
  if (fields.is_object()) {
    for (auto& [k, v] : fields.items())
      if (!rec.contains(k)) rec[k] = std::move(v);
  } else if (!fields.is_null()) {
    rec["value"] = std::move(fields);
  }
  std::lock_guard lock(_mutex);
  if (_file) {
    // By default dump throws on invalid UTF-8; replacing the bad bytes keeps the record.
    const std::string line = rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(line.data(), 1, line.size(), _file);
    // Flushing each line keeps it readable even if the process crashes later.
    std::fflush(_file);
  }
  if (_capture) _records.push_back(std::move(rec));
}

std::vector<nlohmann::json> Trace::OfKind(const std::string& kind) const {
  std::lock_guard lock(_mutex);
  std::vector<nlohmann::json> out;
  for (const auto& r : _records)
    if (r.value("kind", "") == kind) out.push_back(r);
  return out;
}

}  // namespace engine
