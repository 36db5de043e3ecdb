#include "services/review/AppReview.h"

#include <string>

#include "engine/scene/World.h"

void AppReview::Start() { _reviewManager = GetWorld().Find<engine::StoreReview>(); }

engine::StoreReview* AppReview::Client() {
  if (!_reviewManager && !_reportedMissing) {
    _reportedMissing = true;
    GetLog().Warning("AppReview: no store-review service installed; no review card");
  }
  return _reviewManager;
}

void AppReview::RequestReview() { StartSequence(RequestReviewSequence()); }

void AppReview::RequestLaunchReview() { StartSequence(LaunchReviewSequence()); }

engine::Sequence AppReview::RequestReviewSequence() {
  co_await engine::wait::Seconds(1.0);
  engine::StoreReview* client = Client();
  if (!client) co_return;
  const engine::ReviewOperationPtr op = client->RequestReviewFlow();
  // Careful: GCC 12 destroys a capturing temporary inside a co_await expression twice (here it
  // released the operation early); a named awaiter is destroyed once.
  engine::wait::Until requested([op] { return op->IsDone(); });
  co_await requested;
  // A failed request keeps whatever ticket an earlier one left.
  if (op->Error() == engine::ReviewErrorCode::NoError) _playReviewInfo = op->Result();
}

engine::Sequence AppReview::LaunchReviewSequence() {
  co_await engine::wait::Seconds(0.1);
  if (!_playReviewInfo) co_return;
  engine::StoreReview* client = Client();
  if (!client) co_return;
  const engine::ReviewOperationPtr op = client->LaunchReviewFlow(*_playReviewInfo);
  GetLog().Info(std::string("77777777, ") + engine::ToString(op->Error()));
  engine::wait::Until launched([op] { return op->IsDone(); });  // named: see above
  co_await launched;
  // A ticket works once, whatever the launch reported.
  _playReviewInfo.reset();
  if (op->Error() != engine::ReviewErrorCode::NoError) {
    GetLog().Info(std::string("66666666, ") + (op->IsSuccessful() ? "True" : "False"));
    GetLog().Error(std::string("Error launching review flow: ") + engine::ToString(op->Error()));
  }
}
