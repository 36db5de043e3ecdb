/*
 * Checks that UTC text is parsed strictly into seconds since 1970, and that a clock set to a fixed
 * second moves on with the world's game time.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

TEST(WallClockTest, ParsesUtcTimesAndRejectsAnythingElse) {
  std::int64_t at = 0;
  ASSERT_TRUE(engine::ParseUtc("2026-12-24T10:00:00Z", at).ok());
  EXPECT_EQ(at, 1'798'106'400);
  ASSERT_TRUE(engine::ParseUtc("1970-01-01T00:00:00Z", at).ok());
  EXPECT_EQ(at, 0);
  ASSERT_TRUE(engine::ParseUtc("2028-02-29T23:59:59Z", at).ok());
  // Near misses: no Z, a space for the T, 30 February, month 13, hour 24, a numeric offset.
  for (const char* bad : {"2026-12-24T10:00:00", "2026-12-24 10:00:00Z", "2026-02-30T10:00:00Z", "2026-13-01T00:00:00Z",
                          "2026-12-24T24:00:00Z", "2026-12-24T10:00:00+01:00", "yesterday", ""}) {
    const auto st = engine::ParseUtc(bad, at);
    EXPECT_FALSE(st.ok()) << bad;
    EXPECT_NE(st.error().find(bad), std::string::npos);
  }
}

TEST(WallClockTest, ASetClockAdvancesWithTheGameClock) {
  engine::World world;
  world.Install<engine::WallClock>(std::make_unique<engine::SetWallClock>(world.GetTime(), 1000));
  EXPECT_EQ(engine::UtcNow(world.Find<engine::WallClock>()), 1000);
  // 1000 + 2.5 s is 1002.5; the reading drops the fraction.
  world.RunFor(2.5);
  EXPECT_EQ(engine::UtcNow(world.Find<engine::WallClock>()), 1002);
}

}  // namespace
