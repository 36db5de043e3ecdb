#include "engine/trace/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/time/Time.h"

namespace engine {

Trace::~Trace() { Close(); }

Status Trace::Open(const std::string& path) {
  Close();
  _file = std::fopen(path.c_str(), "w");
  if (!_file) return Status::Fail("cannot write the trace file " + path + ": " + std::strerror(errno));
  return Status::Ok();
}

void Trace::Close() {
  if (_file) {
    std::fclose(_file);
    _file = nullptr;
  }
}

void Trace::Record(const std::string& kind, nlohmann::json fields) {
  if (!Enabled()) return;
  nlohmann::json rec = nlohmann::json::object();
  rec["frame"] = _time ? _time->frameCount : 0;
  rec["t"] = _time ? _time->time : 0.0;
  rec["kind"] = kind;
  // The stamp wins over fields of the same name: readers sort and filter on it.
  if (fields.is_object()) {
    for (auto& [k, v] : fields.items())
      if (!rec.contains(k)) rec[k] = std::move(v);
  } else if (!fields.is_null()) {
    rec["value"] = std::move(fields);
  }
  if (_file) {
    const std::string line = rec.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fflush(_file);
  }
  if (_capture) _records.push_back(std::move(rec));
}

std::vector<nlohmann::json> Trace::OfKind(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  for (const auto& r : _records)
    if (r.value("kind", "") == kind) out.push_back(r);
  return out;
}

}  // namespace engine
