// Values written by the tween kinds over time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Widgets.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::TweenHandle;
using tweentest::TweenFixture;

class Tweens : public TweenFixture {};

TEST_F(Tweens, LinearMoveIsExactlyHalfWayAtHalfTimeAndExactlyAtTheEndWhenDone) {
  obj.GetTransform().SetLocalPosition({1, 2, 3});
  TweenHandle h = tweens.LocalMove(obj, {5, 10, -1}, 1.0f).SetEase(Ease::Linear);
  Advance(0.5);
  // Half way on each axis: (1 + 5) / 2 = 3, (2 + 10) / 2 = 6 and (3 - 1) / 2 = 1. These values and
  // the steps are exact in binary, so no tolerance is needed.
  EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(3, 6, 1));
  EXPECT_TRUE(h.IsActive());
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(5, 10, -1));
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
  tweens.LocalMoveY(obj, 8.0f, 1.0f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(obj.GetTransform().LocalPosition().y, 6.0f);  // 8 x 0.75
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition().y, 8.0f);
}

TEST_F(Tweens, EveryEaseEndsExactlyOnTheTarget) {
  for (Ease e : {Ease::OutBack, Ease::InOutSine, Ease::OutCubic, Ease::InQuad, Ease::OutQuad}) {
    obj.GetTransform().SetLocalScale(glm::vec3(0.3f));
    // The tween takes three steps of the four run below. The end must be the target itself,
    // because start plus difference, such as 0.3 + (1.7 - 0.3), can miss it by a rounding error.
    tweens.Scale(obj, glm::vec3(1.7f, 2.9f, 0.1f), 0.375f).SetEase(e);
    Advance(0.5);
    EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(1.7f, 2.9f, 0.1f)) << static_cast<int>(e);
  }
}

TEST_F(Tweens, RunsOnSixtiethsOfASecondAndEndsOnTheFrameItsTimeIsReached) {
  bool done = false;
  tweens.LocalMoveX(obj, 1.0f, 0.5f).OnComplete([&] { done = true; });
  // 1/60 is not exact in binary, so 30 frames may add up to slightly less or more than 0.5 s. The
  // tween must still end on frame 30, neither one earlier nor one later.
  world.RunFrames(29);
  EXPECT_FALSE(done);
  EXPECT_LT(obj.GetTransform().LocalPosition().x, 1.0f);
  world.RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(Tweens, OneAxisMovesLeaveTheOtherAxesToOtherTweens) {
  obj.GetTransform().SetLocalPosition({1, 1, 1});
  tweens.LocalMoveX(obj, 3.0f, 1.0f).SetEase(Ease::Linear);
  // Both tweens write to the same position vector, so each may touch only its own axis. At 0.5 s x
  // is half way from 1 to 3, while z is already at its end.
  tweens.LocalMoveZ(obj, -1.0f, 0.5f).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(2, 1, -1));
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(3, 1, -1));
}

TEST_F(Tweens, WorldMovesReachTheWorldTargetUnderAParent) {
  engine::Object& parent = world.CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
  obj.GetTransform().SetParent(&parent.GetTransform(), false);
  // Under a parent at x = 10 with scale 2, world (0, 4, 0) is local (-5, 2, 0). The conversion
  // rounds, hence the tolerances below.
  tweens.Move(obj, {0, 4, 0}, 1.0f);
  tweens.MoveY(world.CreateObject("other"), 7.0f, 1.0f);
  Advance(1.0);
  const glm::vec3 p = obj.GetTransform().Position();
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 4.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(world.FindObject("other")->GetTransform().Position().y, 7.0f, 1e-6f);
}

TEST_F(Tweens, UniformScale) {
  tweens.Scale(obj, 0.0f, 0.25f);
  Advance(0.25);
  EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(0.0f));
}

TEST_F(Tweens, RotateTakesTheShortestArcAndEndsOnTheOrientation) {
  tweens.Rotate(obj, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  Advance(0.5);
  EXPECT_NEAR(obj.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
  Advance(0.5);
  const glm::quat end = engine::EulerToQuat({0, 90, 0});
  // A quaternion and its negative are the same orientation, so the dot product may come out as 1
  // or -1; the absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(obj.GetTransform().Rotation(), end)), 1.0f, 1e-6f);

  // From 10 to 350 degrees the short way is 20 degrees backwards, through 0.
  obj.GetTransform().SetLocalEulerAngles({0, 10, 0});
  tweens.LocalRotate(obj, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
  Advance(0.5);
  // Half of the 20 degrees back from 10 is 0, facing +Z. The long way round would be at 180
  // degrees by now, facing -Z.
  const glm::vec3 forward = obj.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

TEST_F(Tweens, EulerRotationTurnsEachAngleAllTheWay) {
  // In this mode the angle itself is interpolated, so 720 means two full turns. By the shortest
  // arc it would be no turn at all.
  tweens.LocalRotate(obj, {0, 720, 0}, 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
  Advance(0.125);  // 90 degrees
  const glm::vec3 forward = obj.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  Advance(0.25);  // 270 degrees
  EXPECT_NEAR(obj.GetTransform().Forward().x, -1.0f, 1e-4f);
}

TEST_F(Tweens, FloatTweenReadsItsStartWhenItStarts) {
  float value = 2.0f;
  tweens
      .Float(
          obj, [&] { return value; }, [&](float v) { value = v; }, 6.0f, 1.0f)
      .SetEase(Ease::Linear);
  value = 4.0f;  // changed before the first step: the tween starts from here
  Advance(0.5);
  // Half way from 4 to 6. A start read when the tween was made, 2, would give 4 here.
  EXPECT_EQ(value, 5.0f);
  Advance(0.5);
  EXPECT_EQ(value, 6.0f);
}

TEST_F(Tweens, ValueTweensHandTheirValueToTheCallback) {
  std::vector<float> seen;
  glm::vec3 v3{0.0f};
  tweens.Value(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  tweens.Value(glm::vec3(0), glm::vec3(2, 4, 8), 0.5f, [&](const glm::vec3& v) { v3 = v; }).SetEase(Ease::Linear);
  Advance(0.5);
  // Four steps of 0.125 s in 0.5 s, each adding 2.5. The start value 10 is not handed over, since
  // the first call comes with the first step.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
  EXPECT_EQ(v3, glm::vec3(2, 4, 8));
}

TEST_F(Tweens, FadesOfLabelImageAndFadeGroupAlpha) {
  auto& label = obj.AddComponent<engine::Label>("hi");
  auto& image = obj.AddComponent<engine::Image>();
  auto& group = obj.AddComponent<engine::FadeGroup>();
  label.color = {0.2f, 0.4f, 0.6f, 1.0f};
  tweens.Fade(label, 0.0f, 1.0f).SetEase(Ease::Linear);
  tweens.Fade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
  tweens.Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
  Advance(0.5);
  // Only alpha moves; the three colour channels keep their values bit for bit.
  EXPECT_EQ(label.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
  // Image alpha starts at 1, so half way to 0.5 is 0.75. The group's fade takes half as long and
  // is already done.
  EXPECT_EQ(image.color.w, 0.75f);
  EXPECT_EQ(group.alpha, 0.0f);
  Advance(0.5);
  EXPECT_EQ(label.color.w, 0.0f);
  EXPECT_EQ(image.color.w, 0.5f);
}

TEST_F(Tweens, ZeroDurationEndsOnTheFirstStep) {
  int completions = 0;
  // With no duration there is no progress to divide out, so the first step has to go straight to
  // the end value and complete.
  tweens.LocalMoveY(obj, 3.0f, 0.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(obj.GetTransform().LocalPosition().y, 0.0f);  // nothing moves inside the call
  Advance(kStep);
  EXPECT_EQ(obj.GetTransform().LocalPosition().y, 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, LaterTweenOfTheSamePropertyWritesLast) {
  // Two growth steps less than a tween apart: the second aims from the scale reached so far.
  tweens.Scale(obj, 2.0f, 0.5f).SetEase(Ease::Linear);
  Advance(0.25);
  // 1 + (2 - 1) x 0.25 / 0.5 = 1.5.
  const float reached = obj.GetTransform().LocalScale().x;
  EXPECT_EQ(reached, 1.5f);
  // The first tween has 0.25 s left and still writes the same scale. The newer one must win in
  // those frames; it runs from 1.5 to 2.5 and outlasts the other.
  tweens.Scale(obj, reached + 1.0f, 0.5f).SetEase(Ease::Linear);
  Advance(1.0);
  EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(2.5f));
}

// ---- Punch ---------------------------------------------------------------------------------

struct PunchTrace {
  // Starting values far outside the scales used here, so the first sample replaces both.
  float highest = -1e9f;
  float lowest = 1e9f;
  float end = 0.0f;
};

class Punch : public TweenFixture {
 protected:
  // Plays one punch to its end and returns the extremes and the final value of y. The amount on z
  // is 0, so z must stay at 1 throughout.
  PunchTrace Run(float elasticity, float duration, int vibrato) {
    obj.GetTransform().SetLocalScale({1, 2, 1});
    PunchTrace trace;
    TweenHandle h = tweens.PunchScale(obj, {0.5f, 1.0f, 0.0f}, duration, vibrato, elasticity);
    // The cap of 1000 steps, a little over 4 s, stops the loop if the punch never ends; the check
    // after it then fails instead of the test hanging.
    for (int i = 0; i < 1000 && h.IsActive(); ++i) {
      // Much finer than kStep, so that the peak of a swing is sampled closely enough for the 0.01
      // tolerances.
      world.Step(1.0f / 240.0f);
      trace.highest = std::max(trace.highest, obj.GetTransform().LocalScale().y);
      trace.lowest = std::min(trace.lowest, obj.GetTransform().LocalScale().y);
      EXPECT_EQ(obj.GetTransform().LocalScale().z, 1.0f);
    }
    EXPECT_FALSE(h.IsActive());
    trace.end = obj.GetTransform().LocalScale().y;
    // Compared exactly: the start scale has to be restored, not just approached.
    EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(1, 2, 1));
    return trace;
  }
};

TEST_F(Punch, SwingsOutByTheAmountAndBackBeyondAndEndsExactlyOnTheStart) {
  const PunchTrace t = Run(1.0f, 0.25f, 10);
  EXPECT_NEAR(t.highest, 3.0f, 0.01f);  // start 2 + amount 1
  EXPECT_LT(t.lowest, 1.6f);            // the backward half-swing, half as large
  // Leaves room for the swing to bottom out at 2 - 0.5 = 1.5.
  EXPECT_GT(t.lowest, 1.49f);
  EXPECT_EQ(t.end, 2.0f);
}

TEST_F(Punch, WithoutElasticityNeverSwingsBelowTheStart) {
  const PunchTrace t = Run(0.0f, 0.5f, 10);
  // With elasticity 0 the backward swing is gone, and not even a rounding error may take y below
  // 2.
  EXPECT_GE(t.lowest, 2.0f);
  EXPECT_NEAR(t.highest, 3.0f, 0.01f);
}

TEST_F(Punch, PositionPunchOnTopOfAnotherReturnsToWhereItStarted) {
  obj.GetTransform().SetLocalPosition({4, 0, 0});
  tweens.PunchPosition(obj, {0, 2, 0}, 0.5f, 10, 1.0f);
  Advance(0.125);
  EXPECT_NE(obj.GetTransform().LocalPosition().y, 0.0f);
  // 0.625 s in all, past the 0.5 s of the punch, so the start position must be back exactly.
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(4, 0, 0));
}

// ---- Loops and delay -----------------------------------------------------------------------

TEST_F(Tweens, RestartLoopsPlayTheirCountAndCompleteOnce) {
  std::vector<float> values;
  int completions = 0;
  TweenHandle h = tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); })
                      .SetEase(Ease::Linear)
                      .SetLoops(3)
                      .OnComplete([&] { ++completions; });
  Advance(0.75);
  // 0.75 / 0.5 = 1.5, which is one whole round and half of the next.
  EXPECT_EQ(h.CompletedLoops(), 1);
  Advance(0.75);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 1);
  // Twelve steps, four to a round. A step that lands on the border between rounds reports 0, the
  // start of the next; only the last round delivers 1.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  Advance(1.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, YoyoLoopsGoBackAndForthAndAnEvenCountEndsOnTheStart) {
  obj.GetTransform().SetLocalPosition({0, 0, 0});
  int completions = 0;
  // One way counts as one loop, so 2 means there and back, 2 s in total.
  tweens.LocalMoveX(obj, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  Advance(0.75);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 3.0f);
  Advance(0.5);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 3.0f);  // 0.25 into the way back
  Advance(0.75);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, EndlessLoopsRunUntilKilledAndNeverComplete) {
  int completions = 0;
  TweenHandle h = tweens.LocalMoveX(obj, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Advance(100.0);
  EXPECT_TRUE(h.IsActive());
  // 100 s / 0.25 s per loop; every loop ends exactly on a step, so the count does not drift.
  EXPECT_EQ(h.CompletedLoops(), 400);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  obj.GetTransform().SetLocalPosition({0, 0, 0});
  int completions = 0;
  tweens.LocalMoveX(obj, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Advance(0.25);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 0.0f);
  obj.GetTransform().SetLocalPosition({2, 0, 0});  // moved during the delay
  Advance(0.25);
  // The delay ends exactly on this step with no time left over, so the tween stands at its start,
  // which is now 2.
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 2.0f);
  Advance(0.5);
  // Half way from 2 to 10. A start read when the tween was made, 0, would give 5.
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 6.0f);
  Advance(0.375);
  // 1.375 s of the 1.5 s that delay and duration take together.
  EXPECT_EQ(completions, 0);
  Advance(0.125);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj.GetTransform().LocalPosition().x, 10.0f);
}

TEST_F(Tweens, DelayCarriesTheRestOfTheFrameIntoTheTween) {
  float value = -1.0f;
  // The delay is one and a half steps long. The second step ends it and has 0.25 - 0.1875 = 0.0625
  // s over, which must count as tween time instead of being lost.
  tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.1875f);
  Advance(0.25);
  EXPECT_EQ(value, 0.0625f);
}

}  // namespace
