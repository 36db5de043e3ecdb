/*
 * Queues operations so that requests and launches finish only when told to, each queue oldest
 * first and independent of the other.
 */
#include "engine/services/review/RecordingStoreReview.h"

namespace engine {

bool RecordingStoreReview::CompleteRequest(ReviewErrorCode error) {
  if (_requests.empty()) return false;
  // The operation leaves the queue before it completes, since its callback may start another
  // request and change the queue.
  ReviewOperationPtr op = std::move(_requests.front());
  _requests.pop_front();
  if (error == ReviewErrorCode::NoError)
    op->Complete(error, ReviewInfo{_nextTicket++});
  else
    op->Complete(error);
  return true;
}

bool RecordingStoreReview::CompleteLaunch(ReviewErrorCode error) {
  if (_launches.empty()) return false;
  ReviewOperationPtr op = std::move(_launches.front());
  _launches.pop_front();
  op->Complete(error);
  return true;
}

void RecordingStoreReview::DoRequest(const ReviewOperationPtr& op) {
  ++_requestCount;
  _requests.push_back(op);
}

void RecordingStoreReview::DoLaunch(const ReviewInfo& info, const ReviewOperationPtr& op) {
  _launched.push_back(info.ticket);
  _launches.push_back(op);
}

}  // namespace engine
