// The desktop notification schedule: kept in a file with fire times, reloaded, cancelled,
// and refused or set aside when the data is bad.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/notifications/FileNotifications.h"
#include "engine/trace/Trace.h"
#include "tests/engine/services/TempDir.h"

namespace {

using engine::FileNotifications;
using engine::NotificationPermission;
using servicestest::ReadAll;
using servicestest::TempDir;
using servicestest::WriteAll;

// Runs the file-backed notification schedule against a temporary directory and a clock that the
// test moves by hand. Open builds a service on the fixture's one path, so opening again stands for
// the next run of the program and shows what was really stored. The tests follow a notification
// from Schedule through the file to reload, delivery or cancelling, and do the same for the
// permission answer. Bad input is refused with id 0, and a bad file is moved aside with a warning.
class FileNotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<FileNotifications> Open(NotificationPermission answer = NotificationPermission::Allowed) {
    FileNotifications::Options options;
    // The clock reads the fixture's member at each call, so changing now also moves time for a
    // service that is already open. The service must not outlive the fixture.
    options.clock = [this] { return now; };
    options.permissionAnswer = answer;
    return std::make_unique<FileNotifications>(path, log, options);
  }

  TempDir dir;
  // Members are initialised in order of declaration, so dir has to stay above path.
  std::string path = dir.File("data/notifications.json");
  engine::Log log;
  double now = 1'700'000'000.0;
};

constexpr double kHour = 3600.0;

TEST_F(FileNotificationsTest, TheScheduleIsStoredWithFireTimesAndReloaded) {
  {
    auto n = Open();
    n->Initialize(true);
    EXPECT_EQ(n->Schedule("🍎 Fruit Time! 🍇", "Eat tasty fruits in Vimmo Hole now! 🍉🍌", 24 * kHour), 1);
    // The custom data is itself JSON text with quotes, so it comes back intact only if it is
    // escaped when written.
    engine::Notification full{"t2", "x2", 48 * kHour, "small", "large", "{\"k\":1}"};
    EXPECT_EQ(n->Schedule(full), 2);
  }
  ASSERT_TRUE(std::filesystem::exists(path));

  // Moving the clock before the reload tells stored times from recomputed ones: a fire time worked
  // out again from now would be 10 seconds late.
  now += 10.0;
  auto n = Open();
  // ASSERT rather than EXPECT, because the lines below index into the list.
  ASSERT_EQ(n->Pending().size(), 2u);
  const auto& a = n->Pending()[0];
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(a.notification.title, "🍎 Fruit Time! 🍇");
  EXPECT_EQ(a.notification.text, "Eat tasty fruits in Vimmo Hole now! 🍉🍌");
  EXPECT_DOUBLE_EQ(a.notification.delaySeconds, 24 * kHour);
  EXPECT_DOUBLE_EQ(a.scheduledAt, 1'700'000'000.0);
  EXPECT_DOUBLE_EQ(a.fireAt, 1'700'000'000.0 + 24 * kHour);
  const auto& b = n->Pending()[1];
  EXPECT_EQ(b.notification.smallIcon, "small");
  EXPECT_EQ(b.notification.largeIcon, "large");
  EXPECT_EQ(b.notification.customData, "{\"k\":1}");
  EXPECT_DOUBLE_EQ(b.fireAt, 1'700'000'000.0 + 48 * kHour);
  // Ids go on from where the last run stopped.
  EXPECT_EQ(n->Schedule("t3", "x3", 72 * kHour), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(FileNotificationsTest, CancellingClearsTheStoredSchedule) {
  // Both ways of cancelling run on the same file, so the second pass also starts from the empty
  // schedule that the first one stored.
  for (const bool throughInitialize : {false, true}) {
    {
      auto n = Open();
      n->Schedule("a", "b", 60.0);
      n->Schedule("c", "d", 120.0);
      if (throughInitialize)
        n->Initialize(true);
      else
        n->CancelAll();
      EXPECT_TRUE(n->Pending().empty());
    }
    // A new object reads the file again, which shows that the cancel was written out and not just
    // applied in memory.
    EXPECT_TRUE(Open()->Pending().empty()) << "through Initialize: " << throughInitialize;
  }
}

TEST_F(FileNotificationsTest, InitializeWithoutCancelKeepsWhatIsDueLaterAndDeliversTheRest) {
  {
    auto n = Open();
    n->Schedule("soon", "x", 60.0);
    n->Schedule("later", "y", 3 * kHour);
  }
  // After 3600 seconds the notification due at 60 has passed and the one due at 10800 has not.
  now += kHour;
  auto n = Open();
  n->Initialize(false);
  ASSERT_EQ(n->Pending().size(), 1u);
  EXPECT_EQ(n->Pending()[0].notification.title, "later");
  EXPECT_TRUE(log.Contains("Notification delivered: soon"));
  // The delivered entry must also leave the file, otherwise the next run would deliver it again.
  EXPECT_EQ(Open()->Pending().size(), 1u);
}

TEST_F(FileNotificationsTest, BadDelaysAndBrokenTextAreRefusedAndNotStored) {
  auto n = Open();
  engine::Trace trace;
  trace.SetCapture(true);
  n->SetTrace(&trace);
  EXPECT_EQ(n->Schedule("a", "b", -1.0), 0);
  // NaN compares false with everything, so a check for a delay below zero would not catch it by
  // itself.
  EXPECT_EQ(n->Schedule("a", "b", std::nan("")), 0);
  EXPECT_EQ(n->Schedule("a", "b", std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(n->Schedule("bad \xC3", "b", 10.0), 0);           // cut-off sequence
  EXPECT_EQ(n->Schedule("a", "overlong \xC0\xAF", 10.0), 0);  // overlong '/'
  // These three bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not
  // allow.
  EXPECT_EQ(n->Schedule("a", "surrogate \xED\xA0\x80", 10.0), 0);
  EXPECT_TRUE(n->Pending().empty());
  // Zero is the lowest delay accepted. The id is 1, so the six refused calls used up no ids.
  EXPECT_EQ(n->Schedule("zero delay is fine", "b", 0.0), 1);
  ASSERT_EQ(Open()->Pending().size(), 1u);
  const auto records = trace.OfKind("notification");
  // Six refusals and one accepted call each leave a record, which puts the accepted one at index
  // 6.
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[0]["event"], "refused");
  EXPECT_EQ(records[6]["event"], "schedule");
  EXPECT_EQ(records[6]["title"], "zero delay is fine");
  EXPECT_EQ(records[6]["delay"], 0.0);
}

TEST_F(FileNotificationsTest, PermissionIsAnsweredAtOnceAndRemembered) {
  {
    auto n = Open();
    EXPECT_EQ(n->PermissionStatus(), NotificationPermission::NotRequested);
    std::optional<NotificationPermission> answer;
    n->RequestPermission([&](NotificationPermission p) { answer = p; });
    // The answer is already there when RequestPermission returns, so no update or wait is needed.
    EXPECT_EQ(answer, NotificationPermission::Allowed);
    EXPECT_EQ(n->PermissionStatus(), NotificationPermission::Allowed);
  }
  EXPECT_EQ(Open()->PermissionStatus(), NotificationPermission::Allowed);
}

TEST_F(FileNotificationsTest, APlayerWhoRefusedForGoodIsNotAskedAgain) {
  auto n = Open(NotificationPermission::DeniedDontAskAgain);
  // The callback is optional: the answer is remembered even when nobody listens.
  n->RequestPermission(nullptr);
  EXPECT_EQ(n->PermissionStatus(), NotificationPermission::DeniedDontAskAgain);
  n.reset();
  // The new service is set to answer Allowed, so a denial can only come from the stored
  // permission.
  auto again = Open(NotificationPermission::Allowed);
  std::optional<NotificationPermission> answer;
  again->RequestPermission([&](NotificationPermission p) { answer = p; });
  EXPECT_EQ(answer, NotificationPermission::DeniedDontAskAgain);
}

TEST_F(FileNotificationsTest, AnUnreadableFileIsSetAsideAndTheScheduleStartsEmpty) {
  // Each text breaks a different rule, and mentions is a part of the warning that must name it.
  // The cases go from broken syntax through wrong container types to single fields. In the
  // "pending[0]" case the entry has id 5 although nextId is 2, and an id must lie below the next
  // one to be given out.
  const struct {
    const char* text;
    const char* mentions;
  } kCases[] = {
      {"{ not json", "not valid JSON"},
      {"[]", "JSON object"},
      {R"({"nextId": 2, "pending": {}})", "\"pending\" must be a list"},
      {R"({"nextId": 2, "permission": "Maybe", "pending": []})", "permission"},
      {R"({"nextId": 2, "pending": [{"id": 1, "title": "t", "text": "x", "delaySeconds": 1, "scheduledAt": 0}]})",
       "\"fireAt\" is missing"},
      {R"({"nextId": 2, "pending": [{"id": 5, "title": "t", "text": "x", "delaySeconds": 1, "scheduledAt": 0, "fireAt": 1}]})",
       "pending[0]"},
      {R"({"nextId": 2, "pending": [{"id": 1, "title": 3, "text": "x", "delaySeconds": 1, "scheduledAt": 0, "fireAt": 1}]})",
       "\"title\" must be a string"},
  };
  for (const auto& c : kCases) {
    // On the first pass nothing has created the data directory yet, and WriteAll needs it to
    // exist.
    std::filesystem::create_directories(dir.File("data"));
    WriteAll(path, c.text);
    // Warnings from the previous case would otherwise be counted again, since all cases share one
    // log.
    log.ClearCapture();
    auto n = Open();
    EXPECT_TRUE(n->Pending().empty()) << c.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.mentions), 1) << c.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, path), 1) << c.text;
    // The bad text is kept unchanged beside the original, so its contents are not lost when the
    // new schedule is written.
    EXPECT_EQ(ReadAll(path + ".corrupt"), c.text);
    // Id 1 shows that numbering starts afresh and takes nothing from the bad file, even where its
    // nextId was readable as 2.
    EXPECT_EQ(n->Schedule("fresh", "start", 5.0), 1);
    EXPECT_EQ(Open()->Pending().size(), 1u);
    // Removed so that the next case cannot pass on the copy left by this one.
    std::filesystem::remove(path + ".corrupt");
  }
}

}  // namespace
