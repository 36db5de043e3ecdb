/*
 * Traces the start of initialisation before passing both callbacks to the subclass's DoInit, and
 * counts app activations; without a trace, recording does nothing.
 */
#include "engine/services/social/SocialSdk.h"

#include "engine/trace/Trace.h"

namespace engine {

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHide) {
  Record("init");
  DoInit(std::move(onInitComplete), std::move(onHide));
}

void SocialSdk::ActivateApp() {
  ++_activations;
  Record("activate_app");
}

void SocialSdk::Record(const char* event) {
  if (_trace) _trace->Record("social", {{"event", event}});
}

}  // namespace engine
