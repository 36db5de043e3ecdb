#pragma once
// Desktop store review: there is no store, so a request succeeds at once and a launch of a
// valid ticket "shows" the card by logging it. Either step can be set to fail.
#include <set>

#include "engine/core/Log.h"
#include "engine/services/review/StoreReview.h"

namespace engine {

class DesktopStoreReview final : public StoreReview {
 public:
  struct Options {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;  ///< what every request reports
    ReviewErrorCode launchError = ReviewErrorCode::NoError;   ///< what every launch of a valid ticket reports
  };

  /// The log must outlive this.
  DesktopStoreReview(Log& log, Options options) : _log(log), _options(options) {}
  explicit DesktopStoreReview(Log& log) : DesktopStoreReview(log, Options{}) {}

  void SetOptions(Options options) { _options = options; }
  int CardsShown() const { return _cardsShown; }

 protected:
  void DoRequest(const ReviewOperationPtr& op) override;
  /// A ticket this service did not issue, or one already launched, fails with ErrorLaunchingFlow.
  void DoLaunch(const ReviewInfo& info, const ReviewOperationPtr& op) override;

 private:
  Log& _log;
  Options _options;
  std::uint64_t _nextTicket = 1;
  std::set<std::uint64_t> _issued;
  int _cardsShown = 0;
};

}  // namespace engine
