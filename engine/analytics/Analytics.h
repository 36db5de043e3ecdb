#pragma once
// The analytics service: initialise, design events by name, ad events.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct AnalyticsEvent {
  enum class Kind { Initialize, Design, Ad };
  Kind kind = Kind::Design;
  std::string name;       // design events
  std::string action;     // ad events: "request", "loaded", "failed_show", "show", "clicked", "rewarded", ...
  std::string adType;     // "interstitial", "rewarded", "banner"
  std::string network;    // "admob"
  std::string placement;  // rewarded placements; empty otherwise
};

/// Front of the analytics backends: the game calls this; backends record or write.
/// Safe to call from any thread; events are sent one at a time, in call order.
class Analytics {
 public:
  virtual ~Analytics() = default;

  void Initialize();
  void DesignEvent(std::string_view name);
  void AdEvent(std::string_view action, std::string_view adType, std::string_view network, std::string_view placement);

  bool IsInitialized() const { return _initialized; }

  /// Raised for every event sent (the trace listens here).
  Event<const AnalyticsEvent&> OnEvent;

 protected:
  virtual void Send(const AnalyticsEvent& event) = 0;

 private:
  void Dispatch(const AnalyticsEvent& event);
  std::mutex _mutex;
  bool _initialized = false;
};

/// Keeps every event in memory, for tests.
class RecordingAnalytics final : public Analytics {
 public:
  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  std::vector<std::string> DesignNames() const;
  int CountDesign(std::string_view name) const;
  int CountAd(std::string_view action, std::string_view adType = {}) const;
  void Clear() { _events.clear(); }

 protected:
  void Send(const AnalyticsEvent& event) override { _events.push_back(event); }

 private:
  std::vector<AnalyticsEvent> _events;
};

}  // namespace engine
