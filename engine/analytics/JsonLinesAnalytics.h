#pragma once
// Analytics written to `analytics.jsonl` in the data directory: one JSON object per event
// and line, flushed at once. A file that cannot be opened is logged, and events are dropped.
#include <fstream>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"

namespace engine {

class JsonLinesAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Appends to the file in `directory`, creating the directory. The log must outlive this.
  JsonLinesAnalytics(const std::string& directory, Log& log);

  const std::string& Path() const { return _path; }
  bool IsOpen() const { return _out.is_open(); }

 protected:
  void Send(const AnalyticsEvent& event) override;

 private:
  Log& _log;
  std::string _path;
  std::ofstream _out;
  bool _failing = false;
};

}  // namespace engine
