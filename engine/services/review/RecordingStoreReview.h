#pragma once
// Store review for tests: requests and launches wait until the test completes them.
#include <deque>
#include <vector>

#include "engine/services/review/StoreReview.h"

namespace engine {

class RecordingStoreReview final : public StoreReview {
 public:
  /// Completes the oldest waiting request; a success issues a fresh ticket. False if none waits.
  bool CompleteRequest(ReviewErrorCode error = ReviewErrorCode::NoError);
  /// Completes the oldest waiting launch. False if none waits.
  bool CompleteLaunch(ReviewErrorCode error = ReviewErrorCode::NoError);

  int RequestCount() const { return _requestCount; }
  /// The ticket of every launch, in call order.
  const std::vector<std::uint64_t>& LaunchedTickets() const { return _launched; }
  std::size_t WaitingRequests() const { return _requests.size(); }
  std::size_t WaitingLaunches() const { return _launches.size(); }

 protected:
  void DoRequest(const ReviewOperationPtr& op) override;
  void DoLaunch(const ReviewInfo& info, const ReviewOperationPtr& op) override;

 private:
  std::deque<ReviewOperationPtr> _requests;
  std::deque<ReviewOperationPtr> _launches;
  std::vector<std::uint64_t> _launched;
  std::uint64_t _nextTicket = 1;
  int _requestCount = 0;
};

}  // namespace engine
