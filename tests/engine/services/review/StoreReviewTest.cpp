// Store review: one-use tickets, error codes, operations that can be polled or called back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/review/DesktopStoreReview.h"
#include "engine/services/review/RecordingStoreReview.h"
#include "engine/trace/Trace.h"

namespace {

using engine::ReviewErrorCode;
using engine::ReviewInfo;

// Follows a store review from request to launch, through the desktop service that finishes at once
// and the recording one that waits for the test. RequestReviewFlow yields an operation and, on
// success, a ticket; LaunchReviewFlow spends that ticket to show one card. Each operation can be
// polled, and the result also reaches the callback if one was given. Failures arrive as error
// codes, either set through the options or passed in when a test completes the operation.
TEST(DesktopStoreReview, RequestThenLaunchSucceedsAndSpendsTheTicket) {
  engine::Log log;
  engine::DesktopStoreReview review(log);
  std::optional<ReviewInfo> ticket;
  // Starts as an error, so that NoError afterwards can only have been set by the callback.
  ReviewErrorCode requestError = ReviewErrorCode::PlayStoreNotFound;
  auto request = review.RequestReviewFlow([&](ReviewErrorCode e, std::optional<ReviewInfo> info) {
    requestError = e;
    ticket = info;
  });
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsSuccessful());
  EXPECT_EQ(requestError, ReviewErrorCode::NoError);
  ASSERT_TRUE(ticket.has_value());
  // Polling and the callback must hand out the same ticket, since a caller may use either.
  EXPECT_EQ(request->Result()->ticket, ticket->ticket);

  auto launch = review.LaunchReviewFlow(*ticket);
  EXPECT_TRUE(launch->IsSuccessful());
  // A launch has nothing to give back, so its result stays empty even on success.
  EXPECT_FALSE(launch->Result().has_value());
  EXPECT_EQ(review.CardsShown(), 1);

  // A ticket works once; one the service never issued not at all.
  EXPECT_EQ(review.LaunchReviewFlow(*ticket)->Error(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(review.LaunchReviewFlow(ReviewInfo{999})->Error(), ReviewErrorCode::ErrorLaunchingFlow);
  // Neither refused launch counted as a card, so the total stays at 1.
  EXPECT_EQ(review.CardsShown(), 1);
}

TEST(DesktopStoreReview, ConfiguredFailuresAreReported) {
  engine::Log log;
  // The first option is the outcome of requests, the second that of launches.
  engine::DesktopStoreReview review(log, {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError});
  auto request = review.RequestReviewFlow();
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->IsSuccessful());
  EXPECT_EQ(request->Error(), ReviewErrorCode::PlayStoreNotFound);
  EXPECT_FALSE(request->Result().has_value());

  // The options can change on a live service. Requests now succeed, which is needed to get a valid
  // ticket for the launch that should fail.
  review.SetOptions({ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow});
  auto ticket = review.RequestReviewFlow()->Result();
  ASSERT_TRUE(ticket.has_value());
  std::optional<ReviewErrorCode> launchError;
  review.LaunchReviewFlow(*ticket, [&](ReviewErrorCode e) { launchError = e; });
  // The callback has already run when LaunchReviewFlow returns, and it reports the configured
  // code.
  EXPECT_EQ(launchError, ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(review.CardsShown(), 0);
}

TEST(RecordingStoreReview, OperationsStayOpenUntilTheTestCompletesThem) {
  engine::RecordingStoreReview review;
  engine::Trace trace;
  trace.SetCapture(true);
  review.SetTrace(&trace);
  int callbacks = 0;
  // The operation is kept so that the test can poll it before and after completion.
  auto request = review.RequestReviewFlow([&](ReviewErrorCode, std::optional<ReviewInfo>) { ++callbacks; });
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);  // "at that moment", before completion
  EXPECT_FALSE(request->IsSuccessful());
  ASSERT_TRUE(review.CompleteRequest());
  EXPECT_TRUE(request->IsSuccessful());
  EXPECT_EQ(callbacks, 1);
  // The request can be completed once; with none open the call returns false.
  EXPECT_FALSE(review.CompleteRequest());

  // The result is filled only by the successful completion above, so it must not be read before
  // that step.
  auto launch = review.LaunchReviewFlow(*request->Result());
  EXPECT_FALSE(launch->IsDone());
  ASSERT_TRUE(review.CompleteLaunch(ReviewErrorCode::ErrorLaunchingFlow));
  EXPECT_TRUE(launch->IsDone());
  EXPECT_FALSE(launch->IsSuccessful());
  // The ticket is listed although the launch failed: the list records attempts, not successes.
  EXPECT_THAT(review.LaunchedTickets(), ::testing::ElementsAre(request->Result()->ticket));

  std::vector<std::string> events;
  for (const auto& r : trace.OfKind("review")) events.push_back(r["event"]);
  // Refused completions leave no event, so the second CompleteRequest does not show up here.
  EXPECT_THAT(events, ::testing::ElementsAre("request", "request_done", "launch", "launch_done"));
}

TEST(RecordingStoreReview, AFailedRequestGivesNoTicket) {
  engine::RecordingStoreReview review;
  // Starts with a ticket, so that an empty value at the end proves the callback ran and passed
  // none.
  std::optional<ReviewInfo> ticket{ReviewInfo{42}};
  review.RequestReviewFlow([&](ReviewErrorCode, std::optional<ReviewInfo> info) { ticket = info; });
  review.CompleteRequest(ReviewErrorCode::ErrorRequestingFlow);
  EXPECT_FALSE(ticket.has_value());
}

TEST(ReviewErrorCode, NamesAndValues) {
  EXPECT_STREQ(engine::ToString(ReviewErrorCode::NoError), "NoError");
  EXPECT_STREQ(engine::ToString(ReviewErrorCode::ErrorRequestingFlow), "ErrorRequestingFlow");
  EXPECT_STREQ(engine::ToString(ReviewErrorCode::ErrorLaunchingFlow), "ErrorLaunchingFlow");
  EXPECT_STREQ(engine::ToString(ReviewErrorCode::PlayStoreNotFound), "PlayStoreNotFound");
  // Pins the number as well as the name, so a new code put before this one would be noticed.
  EXPECT_EQ(static_cast<int>(ReviewErrorCode::PlayStoreNotFound), 3);
}

}  // namespace
