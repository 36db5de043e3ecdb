/*
 * Wraps each review step in a shared operation that carries its state, result and callback. The
 * service records the start, attaches a callback that records the end, and passes the operation to
 * DoRequest or DoLaunch, which finishes it through Complete.
 */
#include "engine/services/review/StoreReview.h"

#include "engine/trace/Trace.h"

namespace engine {

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
  }
  return "Unknown";
}

void ReviewOperation::Complete(ReviewErrorCode error, std::optional<ReviewInfo> result) {
  if (_done) return;
  // Set before the callback runs, so a nested Complete returns at once.
  _done = true;
  _error = error;
  if (error == ReviewErrorCode::NoError) _result = result;
  // The callback may drop the last other reference to this operation: keep it alive.
  auto onDone = std::move(_onDone);
  _onDone = nullptr;
  if (onDone) onDone(*this);
}

ReviewOperationPtr StoreReview::RequestReviewFlow(RequestCallback onDone) {
  auto op = std::make_shared<ReviewOperation>();
  Trace* trace = _trace;
  if (trace) trace->Record("review", {{"event", "request"}});
  // The trace pointer is captured instead of the service, so an operation may finish after the
  // service is gone; the trace must still exist then.
  op->_onDone = [trace, onDone = std::move(onDone)](const ReviewOperation& done) {
    if (trace) trace->Record("review", {{"event", "request_done"}, {"error", ToString(done.Error())}});
    if (onDone) onDone(done.Error(), done.Result());
  };
  DoRequest(op);
  return op;
}

ReviewOperationPtr StoreReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) {
  auto op = std::make_shared<ReviewOperation>();
  Trace* trace = _trace;
  if (trace) trace->Record("review", {{"event", "launch"}});
  op->_onDone = [trace, onDone = std::move(onDone)](const ReviewOperation& done) {
    if (trace) trace->Record("review", {{"event", "launch_done"}, {"error", ToString(done.Error())}});
    if (onDone) onDone(done.Error());
  };
  // The callback is already attached, because the implementation may complete the operation inside
  // this call.
  DoLaunch(info, op);
  return op;
}

}  // namespace engine
