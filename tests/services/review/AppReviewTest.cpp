/*
 * Checks the timing of AppReview and how it keeps and spends its ticket. RequestReview waits one
 * second, asks the store and keeps the ticket of a success; RequestLaunchReview waits a tenth of a
 * second and launches only if a ticket is held. Both run as world sequences. The tests decide when
 * the store answers, through CompleteRequest and CompleteLaunch, and then run a frame so that the
 * waiting sequence can go on.
 */
#include "services/review/AppReview.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/services/review/RecordingStoreReview.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::ReviewErrorCode;

class AppReviewTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    auto r = std::make_unique<engine::RecordingStoreReview>();
    store = r.get();
    world.Install<engine::StoreReview>(std::move(r));
    world.Build([&] { review = &world.CreateObject("AppReview").AddComponent<AppReview>(); });
    Frames(1);
    // Drops anything logged during start-up, since several tests compare the whole log.
    Log().ClearCapture();
  }

  /// Requests and completes a review flow, leaving a ticket.
  void ObtainTicket() {
    review->RequestReview();
    // Goes just past the one-second wait, so that a request is pending when it is completed.
    Simulate(1.05);
    // A failed ASSERT leaves only this helper, and the calling test carries on without a ticket.
    ASSERT_TRUE(store->CompleteRequest());
    Frames(1);
    ASSERT_TRUE(review->HasReviewInfo());
  }

  engine::RecordingStoreReview* store = nullptr;
  AppReview* review = nullptr;
};

TEST_F(AppReviewTest, RequestAsksAfterOneSecondAndKeepsTheTicketOfASuccess) {
  review->RequestReview();
  Simulate(0.95);
  // At 0.95 s nothing has been asked; at 1.05 s exactly one request has.
  EXPECT_EQ(store->RequestCount(), 0);
  Simulate(0.1);
  EXPECT_EQ(store->RequestCount(), 1);
  EXPECT_FALSE(review->HasReviewInfo()) << "the request has not completed";
  store->CompleteRequest();
  Frames(1);
  EXPECT_TRUE(review->HasReviewInfo());
  EXPECT_EQ(world.RunningSequenceCount(), 0u);
}

TEST_F(AppReviewTest, AFailedRequestKeepsTheEarlierTicketAndLogsNothing) {
  review->RequestReview();
  Simulate(1.05);
  // The first failure happens with no ticket held and leaves none. The later one happens with a
  // ticket held and must not remove it.
  store->CompleteRequest(ReviewErrorCode::ErrorRequestingFlow);
  Frames(1);
  EXPECT_FALSE(review->HasReviewInfo());
  ObtainTicket();
  review->RequestReview();
  Simulate(1.05);
  store->CompleteRequest(ReviewErrorCode::PlayStoreNotFound);
  Frames(1);
  EXPECT_TRUE(review->HasReviewInfo());
  EXPECT_TRUE(Log().Lines().empty());
}

TEST_F(AppReviewTest, LaunchWithoutATicketEndsAfterATenthAndTouchesNothing) {
  review->RequestLaunchReview();
  EXPECT_EQ(world.RunningSequenceCount(), 1u);
  Simulate(0.15);
  // The sequence has ended by itself by 0.15 s, so a launch without a ticket does not wait for one
  // to arrive.
  EXPECT_EQ(world.RunningSequenceCount(), 0u);
  EXPECT_TRUE(store->LaunchedTickets().empty());
  EXPECT_TRUE(Log().Lines().empty());
}

TEST_F(AppReviewTest, ASuccessfulLaunchSpendsTheTicketAndLogsOnlyTheStart) {
  ObtainTicket();
  review->RequestLaunchReview();
  Simulate(0.05);
  EXPECT_TRUE(store->LaunchedTickets().empty()) << "the launch waits a tenth of a second";
  Simulate(0.1);
  ASSERT_EQ(store->LaunchedTickets().size(), 1u);
  // This line is written when the launch starts, before its result is known.
  EXPECT_TRUE(Log().Contains("77777777, NoError"));
  EXPECT_TRUE(review->HasReviewInfo()) << "spent only when the launch completes";
  store->CompleteLaunch();
  Frames(1);
  EXPECT_FALSE(review->HasReviewInfo());
  // Still that one line: a successful completion logs nothing more.
  EXPECT_EQ(Log().Lines().size(), 1u);
}

TEST_F(AppReviewTest, AFailedLaunchSpendsTheTicketAndLogsTheErrorCode) {
  for (const ReviewErrorCode error : {ReviewErrorCode::ErrorLaunchingFlow, ReviewErrorCode::PlayStoreNotFound,
                                      ReviewErrorCode::ErrorRequestingFlow}) {
    SCOPED_TRACE(engine::ToString(error));
    // The launch of the previous round spent its ticket, so every round needs a new one.
    ObtainTicket();
    Log().ClearCapture();
    review->RequestLaunchReview();
    Simulate(0.15);
    store->CompleteLaunch(error);
    Frames(1);
    EXPECT_FALSE(review->HasReviewInfo());
    std::vector<std::string> info;
    // Info lines are collected apart from the error line, so their exact order can be checked
    // without fixing where the error falls among them.
    for (const auto& l : Log().Lines())
      if (l.level == engine::LogLevel::Info) info.push_back(l.text);
    EXPECT_EQ(info, (std::vector<std::string>{"77777777, NoError", "66666666, False"}));
    EXPECT_EQ(Log().Count(engine::LogLevel::Error,
                          std::string("Error launching review flow: ") + engine::ToString(error)),
              1);
  }
}

TEST_F(AppReviewTest, StartedTogetherTheFirstTriggerShowsNothingAndLeavesATicketForTheNext) {
  review->RequestReview();
  review->RequestLaunchReview();
  // The launch looks for a ticket after 0.1 s but the request is only sent after 1 s, so the
  // launch has already given up when the ticket arrives.
  Simulate(1.05);
  store->CompleteRequest();
  Frames(1);
  EXPECT_TRUE(store->LaunchedTickets().empty());
  EXPECT_TRUE(review->HasReviewInfo());

  review->RequestReview();
  review->RequestLaunchReview();
  // Now the ticket of the first round is there at 0.1 s, so the launch goes ahead while the new
  // request is still waiting.
  Simulate(0.15);
  ASSERT_EQ(store->LaunchedTickets().size(), 1u);
  store->CompleteLaunch();
  // This brings the round to 1.15 s: the new request has been sent but not answered, and the old
  // ticket is spent, so none is held.
  Simulate(1.0);
  EXPECT_FALSE(review->HasReviewInfo());
  store->CompleteRequest();
  Frames(1);
  EXPECT_TRUE(review->HasReviewInfo()) << "the second request leaves a ticket for a third trigger";
}

TEST(AppReviewWithoutService, SequencesEndQuietlyAfterOneWarning) {
  engine::World world;
  AppReview* review = nullptr;
  world.Build([&] { review = &world.CreateObject("AppReview").AddComponent<AppReview>(); });
  world.RunFrames(1);
  review->RequestReview();
  review->RequestReview();
  // Long enough for both one-second waits, after which neither sequence may linger and the two
  // share one warning.
  world.RunFor(1.1);
  EXPECT_EQ(world.RunningSequenceCount(), 0u);
  EXPECT_EQ(world.GetLog().Count(engine::LogLevel::Warning, "no store-review service"), 1);
}

}  // namespace
