// The recording notification service that game tests use, and the shared trace records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/notifications/RecordingNotifications.h"
#include "engine/trace/Trace.h"

namespace {

using engine::NotificationPermission;

// Exercises the in-memory notification service, which stores calls for a test to inspect and holds
// permission requests until the test answers them. Scheduled entries go both to a pending list,
// which Initialize(true) empties, and to a full history, which it leaves alone. With a Trace
// attached, the calls also become "notification" records in the order they were made. The last
// test checks that permission names survive a trip through ToString and the parser.
TEST(RecordingNotifications, KeepsCallsAndCancelsOnInitializeWithCancelPending) {
  engine::RecordingNotifications n;
  engine::Trace trace;
  trace.SetCapture(true);
  n.SetTrace(&trace);
  n.Schedule("a", "1", 24 * 3600.0);
  n.Schedule("b", "2", 48 * 3600.0);
  ASSERT_EQ(n.Pending().size(), 2u);
  EXPECT_EQ(n.Pending()[1].notification.title, "b");
  n.Initialize(false);
  EXPECT_EQ(n.Pending().size(), 2u);
  n.Initialize(true);
  EXPECT_TRUE(n.Pending().empty());
  // The history still has both entries after the cancel, so a test can check what was scheduled
  // earlier.
  EXPECT_EQ(n.AllScheduled().size(), 2u);
  EXPECT_THAT(n.Initializations(), ::testing::ElementsAre(false, true));

  const auto records = trace.OfKind("notification");
  // Two schedules and two initialisations, so index 3 is the Initialize(true) call.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["event"], "schedule");
  EXPECT_EQ(records[0]["title"], "a");
  EXPECT_EQ(records[0]["text"], "1");
  EXPECT_EQ(records[0]["delay"], 24 * 3600.0);
  EXPECT_EQ(records[3]["event"], "initialize");
  EXPECT_EQ(records[3]["cancelPending"], true);
}

TEST(RecordingNotifications, PermissionRequestsWaitForTheTestsAnswer) {
  engine::RecordingNotifications n;
  std::vector<NotificationPermission> answers;
  n.RequestPermission([&](NotificationPermission p) { answers.push_back(p); });
  // Unlike a service that answers at once, this one leaves the callback waiting, which lets a test
  // look at the state in between.
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(n.WaitingPermissionRequests(), 1u);
  n.CompletePermissionRequest(NotificationPermission::Denied);
  EXPECT_THAT(answers, ::testing::ElementsAre(NotificationPermission::Denied));
  EXPECT_EQ(n.PermissionStatus(), NotificationPermission::Denied);
  EXPECT_EQ(n.WaitingPermissionRequests(), 0u);
  // Nothing is waiting now, so this answer must not call the first callback again.
  n.CompletePermissionRequest(NotificationPermission::Allowed);
  EXPECT_EQ(answers.size(), 1u);
}

TEST(NotificationPermission, NamesRoundTrip) {
  for (auto p : {NotificationPermission::NotRequested, NotificationPermission::Allowed, NotificationPermission::Denied,
                 NotificationPermission::DeniedDontAskAgain, NotificationPermission::RequestPending}) {
    // NotRequested is also the first value tested, so for that one the parser's return value is
    // the real check.
    NotificationPermission back = NotificationPermission::NotRequested;
    ASSERT_TRUE(engine::ParseNotificationPermission(engine::ToString(p), back)) << engine::ToString(p);
    EXPECT_EQ(back, p);
  }
  NotificationPermission unused;
  // The match is exact: the lower-case spelling is refused.
  EXPECT_FALSE(engine::ParseNotificationPermission("allowed", unused));
}

}  // namespace
