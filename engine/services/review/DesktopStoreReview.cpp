/*
 * Plays both review steps within the call itself: a request issues a numbered ticket, and a launch
 * uses it up, so operations are complete when they are returned.
 */
#include "engine/services/review/DesktopStoreReview.h"

namespace engine {

void DesktopStoreReview::DoRequest(const ReviewOperationPtr& op) {
  if (_options.requestError != ReviewErrorCode::NoError) {
    op->Complete(_options.requestError);
    return;
  }
  const std::uint64_t ticket = _nextTicket++;
  // Stored before Complete, because the callback may launch with this ticket at once.
  _issued.insert(ticket);
  op->Complete(ReviewErrorCode::NoError, ReviewInfo{ticket});
}

void DesktopStoreReview::DoLaunch(const ReviewInfo& info, const ReviewOperationPtr& op) {
  // The ticket is spent whatever the outcome, as the store does.
  if (_issued.erase(info.ticket) == 0) {
    op->Complete(ReviewErrorCode::ErrorLaunchingFlow);
    return;
  }
  if (_options.launchError != ReviewErrorCode::NoError) {
    op->Complete(_options.launchError);
    return;
  }
  ++_cardsShown;
  _log.Info("Store review card shown (desktop: there is no store to rate in)");
  op->Complete(ReviewErrorCode::NoError);
}

}  // namespace engine
