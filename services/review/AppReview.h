#pragma once
// The in-app review card: one sequence asks the store-review service for a review-flow
// ticket, another launches the card with a ticket left by an earlier request.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/services/review/StoreReview.h"

class AppReview : public engine::Component {
 public:
  void Start() override;

  /// After 1 s, requests a review flow and keeps its ticket on success. Returns at once.
  void RequestReview();
  /// After 0.1 s, launches the review card with the kept ticket, if any, and spends it.
  void RequestLaunchReview();

  bool HasReviewInfo() const { return _playReviewInfo.has_value(); }

 private:
  engine::Sequence RequestReviewSequence();
  engine::Sequence LaunchReviewSequence();
  /// The client made at scene start; logs once when there is no service.
  engine::StoreReview* Client();

  engine::StoreReview* _reviewManager = nullptr;  // a world service: lives as long as the world
  std::optional<engine::ReviewInfo> _playReviewInfo;
  bool _reportedMissing = false;
};
