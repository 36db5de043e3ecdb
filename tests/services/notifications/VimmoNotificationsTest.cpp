/*
 * Checks that reminders follow the focus of the app: losing it schedules three, and regaining it
 * cancels them. The fixture installs a RecordingNotifications, adds the component and runs a
 * frame, so each test begins after the start-up work. The tests then switch focus through the
 * world and read the recorder's pending list and its initialisations.
 */
#include "services/notifications/VimmoNotifications.h"

#include <memory>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/services/notifications/RecordingNotifications.h"
#include "tests/support/WorldFixture.h"

namespace {

using Row = std::pair<std::string, std::string>;

// Title and text are compared as a pair and byte for byte, so an edit to the component's texts
// must be repeated here.
const std::vector<Row> kRows = {
    {"🥦 Veggie Wins! 🥕", "Eat veggies and win in Vimmo Hole! Play now! 🌽🏅"},
    {"🍎 Fruit Time! 🍇", "Eat tasty fruits in Vimmo Hole now! 🍉🍌"},
    {"🍔 Burger Fun! 🍟", "Join Vimmo Hole for yummy burgers! Play now! 🍔😋"},
    {"🚀 New Levels! 🌟", "Fresh challenges in Vimmo Hole! Play today! 🍕🔥"},
    {"🔥 Hot Streak! 🌟", "Keep winning in Vimmo Hole! Eat more food! 🔥🏆"},
    {"🥤 Drink Up! 🍹", "Quench your thirst with fun drinks in Vimmo Hole! Play now! 🍺🍷"},
};

class VimmoNotificationsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    auto n = std::make_unique<engine::RecordingNotifications>();
    service = n.get();
    world.Install<engine::LocalNotifications>(std::move(n));
    world.Build([&] { world.CreateObject("Notifications").AddComponent<VimmoNotifications>(); });
    Frames(1);
  }
  engine::RecordingNotifications* service = nullptr;
};

TEST_F(VimmoNotificationsTest, AFocusedStartDropsRemindersOfAnEarlierRun) {
  // This one entry was made during SetUp, before the test changed the focus.
  EXPECT_EQ(service->Initializations(), (std::vector<bool>{true}));
  EXPECT_TRUE(service->Pending().empty());
}

TEST_F(VimmoNotificationsTest, LosingFocusSchedulesThreeRemindersADayApartFromMatchingRows) {
  world.SetFocus(false);
  const auto& pending = service->Pending();
  ASSERT_EQ(pending.size(), 3u);
  const double hour = 3600.0;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Notification& n = pending[i].notification;
    // The delays are 86400, 172800 and 259200 seconds, counted from the loss of focus.
    EXPECT_DOUBLE_EQ(n.delaySeconds, 24.0 * hour * static_cast<double>(i + 1));
    // A title from one row with the text of another is not in the table and fails.
    EXPECT_NE(std::find(kRows.begin(), kRows.end(), Row{n.title, n.text}), kRows.end())
        << "title and text from one row: " << n.title << " / " << n.text;
    EXPECT_TRUE(n.smallIcon.empty());
    EXPECT_TRUE(n.largeIcon.empty());
    EXPECT_TRUE(n.customData.empty());
  }
}

TEST_F(VimmoNotificationsTest, RegainingFocusCancelsTheReminders) {
  world.SetFocus(false);
  world.SetFocus(true);
  EXPECT_TRUE(service->Pending().empty());
  // The second entry comes from regaining focus; losing it adds none.
  EXPECT_EQ(service->Initializations(), (std::vector<bool>{true, true}));
  world.SetFocus(false);
  // Without the cancellation there would be six here.
  EXPECT_EQ(service->Pending().size(), 3u) << "only the reminders of the last focus loss";
}

TEST_F(VimmoNotificationsTest, EverySixRowsCanBeDrawnAndOnlyThose) {
  std::set<Row> seen;
  // Forty rounds draw 120 reminders. With even, independent draws a given row would be missed with
  // a chance of (5/6)^120, about 3 in ten billion.
  for (int i = 0; i < 40; ++i) {
    world.SetFocus(false);
    for (const auto& s : service->Pending()) seen.insert({s.notification.title, s.notification.text});
    world.SetFocus(true);
  }
  // Comparing whole sets fails both for a row never drawn and for a pair outside the table.
  EXPECT_EQ(seen, std::set<Row>(kRows.begin(), kRows.end()));
}

TEST(VimmoNotificationsWithoutService, FocusChangesAreReportedOnceAndDoNothing) {
  engine::World world;
  world.Build([&] { world.CreateObject("Notifications").AddComponent<VimmoNotifications>(); });
  world.RunFrames(1);
  world.SetFocus(false);
  world.SetFocus(true);
  // Start-up and two focus changes pass without a service, yet the warning appears once.
  EXPECT_EQ(world.GetLog().Count(engine::LogLevel::Warning, "no local-notification service"), 1);
}

}  // namespace
