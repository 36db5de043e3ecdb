/*
 * Turns each public call into one event record and passes it through a single dispatch step, which
 * hands it to the backend's Send and then to the listeners. The recording backend keeps the events
 * in memory and answers queries by scanning them.
 */
#include "engine/analytics/Analytics.h"

namespace engine {

void Analytics::Initialize() {
  _initialized = true;
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Initialize;
  Dispatch(e);
}

void Analytics::DesignEvent(std::string_view name) {
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Design;
  e.name = name;
  Dispatch(e);
}

void Analytics::AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                        std::string_view placement) {
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Ad;
  e.action = action;
  e.adType = adType;
  e.network = network;
  e.placement = placement;
  Dispatch(e);
}

void Analytics::Dispatch(const AnalyticsEvent& event) {
  // Held while the listeners run too, so backend and listeners see the same order. A listener must
  // not send an event itself, as this mutex is not recursive.
  std::lock_guard lock(_mutex);
  Send(event);
  OnEvent.Raise(event);
}

std::vector<std::string> RecordingAnalytics::DesignNames() const {
  std::vector<std::string> names;
  for (const auto& e : _events)
    if (e.kind == AnalyticsEvent::Kind::Design) names.push_back(e.name);
  return names;
}

int RecordingAnalytics::CountDesign(std::string_view name) const {
  int n = 0;
  for (const auto& e : _events) n += e.kind == AnalyticsEvent::Kind::Design && e.name == name;
  return n;
}

// An empty `adType` matches every type.
int RecordingAnalytics::CountAd(std::string_view action, std::string_view adType) const {
  int n = 0;
  for (const auto& e : _events)
    n += e.kind == AnalyticsEvent::Kind::Ad && e.action == action && (adType.empty() || e.adType == adType);
  return n;
}

}  // namespace engine
