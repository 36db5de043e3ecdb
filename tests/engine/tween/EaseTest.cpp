/*
 * Checks that the easing curves are pinned to exactly 0 and 1 at their ends, pass through known
 * values in between and, for the Back pair, leave that range on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

// Kept by hand: a curve missing here is not covered by the end-point test.
constexpr Ease kAll[] = {Ease::Linear,     Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                         Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,  Ease::OutBack};

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Progress outside 0 to 1 is clamped.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
  }
}

TEST(Ease, MidpointsOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // OutQuad is 1 - (1 - t)^2, so at 0.25 it gives 1 - 0.5625 = 0.4375. OutSine at 0.5 is the sine
  // of 45 degrees.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},    {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},  {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutSine, 0.5f, 0.70710677f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST(Ease, BackCurvesOvershootAndUndershoot) {
  float highest = 0.0f;
  float lowest = 0.0f;
  // Samples 0.01 to 0.99; the ends are pinned and cannot overshoot.
  for (int i = 1; i < 100; ++i) {
    highest = std::max(highest, Evaluate(Ease::OutBack, static_cast<float>(i) / 100.0f));
    lowest = std::min(lowest, Evaluate(Ease::InBack, static_cast<float>(i) / 100.0f));
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_LT(lowest, -0.05f);
}

}  // namespace
