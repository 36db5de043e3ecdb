#include "engine/services/ratepopup/RatePopup.h"

#include "engine/trace/Trace.h"

namespace engine {

const char* ToString(RatePopupResult result) {
  switch (result) {
    case RatePopupResult::Rated: return "rated";
    case RatePopupResult::NotNow: return "not_now";
    case RatePopupResult::Never: return "never";
  }
  return "unknown";
}

bool RatePopup::Show(CloseCallback onClose) {
  if (IsOpen()) return false;
  // An empty callback would leave the popup looking closed; keep a no-op instead.
  _onClose = onClose ? std::move(onClose) : CloseCallback([](RatePopupResult) {});
  if (_trace) _trace->Record("rate_popup", {{"event", "show"}});
  OnOpened();
  return true;
}

bool RatePopup::Close(RatePopupResult result) {
  if (!IsOpen()) return false;
  // Taken out first: the callback may open the popup again.
  CloseCallback onClose = std::move(_onClose);
  _onClose = nullptr;
  if (_trace) _trace->Record("rate_popup", {{"event", "answer"}, {"result", ToString(result)}});
  onClose(result);
  return true;
}

}  // namespace engine
