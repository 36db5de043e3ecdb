/*
 * Checks that a keyframe curve evaluates correctly and that reading one from JSON either succeeds
 * or leaves the old curve alone. Curves are built directly, parsed from a document or loaded from
 * a file, and then sampled with Evaluate, which is how most results are judged. Failures come back
 * as a status whose text must name the source file, and for bad documents the offending field too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutsideThem) {
  // Flat tangents give smoothstep between the keys; a slope-1 line stays a line.
  const AnimationCurve smooth({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
  // The keys must be sorted by time before use: at 0.5, halfway from 0.25 to 0.75, flat tangents
  // give the mean of 1 and 5, which is 3. Outside the keys the nearest value holds, 1 at 0.1 and 5
  // at 0.9.
  const AnimationCurve inner({{0.75f, 5.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 0.0f, 0.0f}});  // unsorted on purpose
  struct Case {
    const AnimationCurve* curve;
    float t;
    float expected;
  };
  // With flat tangents the curve is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
  const Case cases[] = {
      {&smooth, 0.0f, 0.0f},  {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f}, {&smooth, 1.0f, 1.0f},
      {&smooth, -3.0f, 0.0f}, {&smooth, 7.0f, 1.0f},      {&line, 0.5f, 3.0f},   {&line, 0.1f, 2.2f},
      {&inner, 0.1f, 1.0f},   {&inner, 0.5f, 3.0f},       {&inner, 0.9f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // A steep leaving tangent overshoots the straight line early in the segment.
  const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // The tangent adds 4 × 0.128 = 0.512 and the end value adds 0.104, so the curve is at about
  // 0.616 where a straight line would be at 0.2.
  EXPECT_GT(steep.Evaluate(0.2f), 0.5f);
  // A curve without keys evaluates to zero.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve::Constant(3.0f).Evaluate(0.6f), 3.0f);
  // Two keys at one time must not divide by zero.
  const AnimationCurve stepped({{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}});
  EXPECT_TRUE(std::isfinite(stepped.Evaluate(0.5f)));
}

TEST(AnimationCurve, ReadsKeysFromJson) {
  AnimationCurve curve;
  const auto doc = nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 1, "outTangent": 2},
                                                       {"time": 1, "value": 3, "inTangent": 2}]})");
  ASSERT_TRUE(AnimationCurve::FromJson("gain.json", doc, curve).ok());
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_EQ(curve.Keys()[0].outTangent, 2.0f);
  // Both tangents equal the slope (3 - 1) / 1 = 2, so the segment is straight and its midpoint is
  // 2.
  EXPECT_NEAR(curve.Evaluate(0.5f), 2.0f, 1e-5f);
}

TEST(AnimationCurve, BadJsonNamesTheFileAndTheFieldAndKeepsTheOldCurve) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Two keys at one time are refused here, although the constructor accepts them. The value 1e300
  // is a valid double but does not fit in a float.
  const Case cases[] = {
      {R"([1, 2])", "\"keys\""},
      {R"({})", "\"keys\" is missing"},
      {R"({"keys": []})", "\"keys\""},
      {R"({"keys": [{"value": 1}]})", "keys[0]: field \"time\" is missing"},
      {R"({"keys": [{"time": 0, "value": "a"}]})", "keys[0]: field \"value\" must be a number"},
      {R"({"keys": [{"time": 0, "value": 0}, {"time": 0, "value": 1}]})", "keys[1]: field \"time\""},
      {R"({"keys": [{"time": 0, "value": 1e300}]})", "keys[0]: field \"value\" is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The constant 9 is a marker: reading it back after the failure shows that no partly read keys
    // reached the output.
    AnimationCurve curve = AnimationCurve::Constant(9.0f);
    const auto status = AnimationCurve::FromJson("wheel_curve.json", nlohmann::json::parse(c.json), curve);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("wheel_curve.json"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find(c.mentions), std::string::npos) << status.error();
    EXPECT_EQ(curve.Evaluate(0.5f), 9.0f);
  }
}

TEST(AnimationCurve, LoadsAFileAndReportsAMissingOne) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "vimmo-curve-test.json";
  std::ofstream(path) << R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})";
  AnimationCurve curve;
  ASSERT_TRUE(AnimationCurve::Load(path.string(), curve).ok());
  EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);
  const auto missing = AnimationCurve::Load(path.string() + ".absent", curve);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("vimmo-curve-test.json.absent"), std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
