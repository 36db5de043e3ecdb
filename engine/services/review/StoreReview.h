#pragma once
// The store-review service: ask for a review flow (a one-use ticket), then launch the in-app
// review card with it. Both steps are asynchronous: each returns an operation that a sequence
// can poll, and calls an optional callback when it completes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Trace;

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, PlayStoreNotFound = 3 };

/// "NoError", "ErrorRequestingFlow", "ErrorLaunchingFlow", "PlayStoreNotFound".
const char* ToString(ReviewErrorCode code);

/// The ticket of a requested review flow; only the service that issued it can launch it, once.
struct ReviewInfo {
  std::uint64_t ticket = 0;
};

/// One asynchronous request or launch.
class ReviewOperation {
 public:
  bool IsDone() const { return _done; }
  /// NoError until the operation is done.
  ReviewErrorCode Error() const { return _error; }
  /// Done without an error.
  bool IsSuccessful() const { return _done && _error == ReviewErrorCode::NoError; }
  /// The ticket of a successful request; none for launches and failures.
  const std::optional<ReviewInfo>& Result() const { return _result; }

  /// Completes the operation and calls its callback; later calls do nothing (implementations).
  void Complete(ReviewErrorCode error, std::optional<ReviewInfo> result = std::nullopt);

 private:
  friend class StoreReview;
  bool _done = false;
  ReviewErrorCode _error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> _result;
  std::function<void(const ReviewOperation&)> _onDone;
};

using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

class StoreReview {
 public:
  using RequestCallback = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
  using LaunchCallback = std::function<void(ReviewErrorCode)>;

  virtual ~StoreReview() = default;

  /// Asks for a review flow; on success the result is a ticket for LaunchReviewFlow.
  ReviewOperationPtr RequestReviewFlow(RequestCallback onDone = {});
  /// Shows the review card for a ticket; a ticket works once.
  ReviewOperationPtr LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone = {});

  /// Where requests and completions are recorded as "review"; none by default.
  void SetTrace(Trace* trace) { _trace = trace; }

 protected:
  /// Completes `op` now or later, with a ticket on success.
  virtual void DoRequest(const ReviewOperationPtr& op) = 0;
  /// Completes `op` now or later.
  virtual void DoLaunch(const ReviewInfo& info, const ReviewOperationPtr& op) = 0;

 private:
  Trace* _trace = nullptr;
};

}  // namespace engine
