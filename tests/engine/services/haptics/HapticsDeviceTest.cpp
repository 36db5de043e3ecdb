// The haptics switch and what reaches the device and the trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/trace/Trace.h"

namespace {

using engine::HapticType;
using ::testing::ElementsAre;

// Drives the haptics service through RecordingHaptics, which keeps the requests it plays so that a
// test can read them back. Requests pass the enabled switch first; those let through reach the
// played history and, when a Trace is attached, a "haptic" record. The history is limited to
// kHistory entries, and the names from ToString are the ones the trace carries.
TEST(HapticsDevice, EachRequestPlaysItsKindInOrder) {
  engine::RecordingHaptics haptics;
  haptics.Light();
  haptics.Medium();
  haptics.Heavy();
  haptics.Success();
  haptics.Failure();
  haptics.Heavy();
  EXPECT_THAT(haptics.Played(), ElementsAre(HapticType::Light, HapticType::Medium, HapticType::Heavy,
                                            HapticType::Success, HapticType::Failure, HapticType::Heavy));
  EXPECT_EQ(haptics.Count(HapticType::Heavy), 2);
}

TEST(HapticsDevice, KeepsABoundedHistoryOfTheLatestRequests) {
  engine::RecordingHaptics haptics;
  // Fill the history exactly to its limit, so that the next request has to push an older one out.
  // The size then stays at kHistory while the newest entry is Heavy.
  for (std::size_t i = 0; i < engine::RecordingHaptics::kHistory; ++i) haptics.Light();
  haptics.Heavy();
  EXPECT_EQ(haptics.Played().size(), engine::RecordingHaptics::kHistory);
  EXPECT_EQ(haptics.Played().back(), HapticType::Heavy);
}

TEST(HapticsDevice, SwitchedOffItIgnoresEveryRequestUntilSwitchedOnAgain) {
  engine::RecordingHaptics haptics;
  engine::Trace trace;
  trace.SetCapture(true);
  haptics.SetTrace(&trace);
  EXPECT_TRUE(haptics.IsEnabled());

  haptics.SetEnabled(false);
  EXPECT_FALSE(haptics.IsEnabled());
  haptics.Light();
  haptics.Medium();
  haptics.Heavy();
  haptics.Success();
  haptics.Failure();
  EXPECT_TRUE(haptics.Played().empty());
  // The switch must stop the trace record as well as the playback, or a trace would show haptics
  // that the player did not feel.
  EXPECT_TRUE(trace.OfKind("haptic").empty());

  haptics.SetEnabled(true);
  haptics.Heavy();
  // Only the new request appears: those made while switched off were dropped, not queued for
  // later.
  EXPECT_THAT(haptics.Played(), ElementsAre(HapticType::Heavy));
  const auto records = trace.OfKind("haptic");
  // Checked before indexing, since records[0] needs at least one entry.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["type"], "heavy");
}

TEST(HapticsDevice, TypeNames) {
  EXPECT_STREQ(engine::ToString(HapticType::Light), "light");
  EXPECT_STREQ(engine::ToString(HapticType::Medium), "medium");
  EXPECT_STREQ(engine::ToString(HapticType::Heavy), "heavy");
  EXPECT_STREQ(engine::ToString(HapticType::Success), "success");
  EXPECT_STREQ(engine::ToString(HapticType::Failure), "failure");
}

}  // namespace
