// The game clock: time scale, fixed steps on the scaled clock, real time, frame counter.
#include <limits>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using engine::World;

// Checks how World turns frame times into game time, fixed steps and real time. Small components
// attached to an object note what they see in each phase, and the tests compare that with the
// clock after stepping the world. The time scale changes game time and so the number of fixed
// steps, but leaves real time and the frame count alone. Bad frame times and scales are treated as
// zero.
class FixedCounter : public engine::Component {
 public:
  void FixedUpdate() override {
    ++steps;
    lastDelta = GetTime().deltaTime;
    inFixed = GetTime().inFixedStep;
  }
  int steps = 0;
  float lastDelta = 0.0f;
  bool inFixed = false;
};

struct FixedCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FollowTheScaledClock) {
  const FixedCase c = GetParam();
  World w;
  auto& counter = w.CreateObject("o").AddComponent<FixedCounter>();
  w.Step(0.0f);  // let it start, so every later fixed step reaches it
  int physics = 0;
  w.PhysicsStep.Add([&](float dt) {
    ++physics;
    EXPECT_FLOAT_EQ(dt, 0.02f);
  });
  w.SetTimeScale(c.timeScale);
  w.RunFrames(c.frames, kFrame);
  EXPECT_EQ(counter.steps, c.expectedSteps);
  EXPECT_EQ(physics, c.expectedSteps);
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
    EXPECT_TRUE(counter.inFixed);
  }
  // The flag is set only while fixed steps run, so code outside them must find it cleared.
  EXPECT_FALSE(w.GetTime().inFixedStep);
}

// Sixty frames make about one second, so scale 1 gives 1 / 0.02 = 50 steps, scale 4 gives 200 and
// scale 0.5 gives 25. A single frame of about 0.0167 s is shorter than a step, while two make
// 0.033 s, enough for one step with the rest carried over.
INSTANTIATE_TEST_SUITE_P(Time, FixedSteps,
                         ::testing::Values(FixedCase{1.0f, 60, 50}, FixedCase{4.0f, 60, 200}, FixedCase{0.0f, 60, 0},
                                           FixedCase{0.5f, 60, 25}, FixedCase{1.0f, 1, 0}, FixedCase{1.0f, 2, 1}));

TEST(Time, LongFrameRunsABoundedNumberOfFixedStepsAndDropsTheBacklog) {
  World w;
  auto& counter = w.CreateObject("o").AddComponent<FixedCounter>();
  w.Step(0.0f);
  w.Step(10.0f);  // 500 steps due
  EXPECT_EQ(counter.steps, 64);
  // Exactly one more step runs. Had the 436 steps left over from the long frame been kept, this
  // would reach the limit of 64 again.
  w.Step(0.02f);
  EXPECT_EQ(counter.steps, 65);
}

TEST(Time, FrameTimeThatIsNotANumberCountsAsZero) {
  World w;
  w.Step(std::numeric_limits<float>::quiet_NaN());
  w.Step(-1.0f);
  EXPECT_EQ(w.GetTime().time, 0.0);
  EXPECT_EQ(w.GetTime().realtimeSinceStartup, 0.0);
  // Both frames still count, though neither moved a clock.
  EXPECT_EQ(w.GetTime().frameCount, 2);
}

TEST(Time, ScaleZeroStopsTheGameClockButNotRealTimeOrFrames) {
  World w;
  w.RunFrames(30);
  const double before = w.GetTime().time;
  EXPECT_NEAR(before, 0.5, 1e-5);
  w.SetTimeScale(0.0f);
  w.RunFrames(30);
  // A reference to the world's own clock, so it always shows the current values.
  const engine::Time& t = w.GetTime();
  EXPECT_DOUBLE_EQ(t.time, before);
  EXPECT_EQ(t.deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, kFrame);
  EXPECT_NEAR(t.realtimeSinceStartup, 1.0, 1e-5);
  EXPECT_EQ(t.frameCount, 60);
}

TEST(Time, ScaleFourRunsTheClockFourTimesFaster) {
  World w;
  w.SetTimeScale(4.0f);
  w.RunFrames(60);
  EXPECT_NEAR(w.GetTime().time, 4.0, 1e-4);
  EXPECT_FLOAT_EQ(w.GetTime().deltaTime, 4.0f * kFrame);
  EXPECT_NEAR(w.GetTime().realtimeSinceStartup, 1.0, 1e-5);
}

TEST(Time, NegativeScaleCountsAsStopped) {
  World w;
  w.SetTimeScale(-2.0f);
  EXPECT_EQ(w.GetTime().timeScale, 0.0f);
  // NaN is not below zero in a comparison, so it needs catching as well as negative scales.
  w.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(w.GetTime().timeScale, 0.0f);
  w.RunFrames(5);
  EXPECT_EQ(w.GetTime().time, 0.0);
}

TEST(Time, RunForAdvancesTheGameClockBySeconds) {
  World w;
  w.RunFor(1.0);
  EXPECT_EQ(w.GetTime().frameCount, 60);
  w.SetTimeScale(2.0f);
  w.RunFor(1.0);
  // RunFor counts game seconds: at scale 2 one of them takes 30 frames, and 60 + 30 = 90.
  EXPECT_EQ(w.GetTime().frameCount, 90);
}

class ClockReader : public engine::Component {
 public:
  void FixedUpdate() override { fixedTime = GetTime().time; }
  void Update() override { updateTime = GetTime().time; }
  void LateUpdate() override { lateTime = GetTime().time; }
  // The clock starts at 0, so a value still at -1 would show that the phase never ran.
  double fixedTime = -1, updateTime = -1, lateTime = -1;
};

TEST(Time, GameClockIsTheSameThroughoutAFrame) {
  World w;
  auto& reader = w.CreateObject("o").AddComponent<ClockReader>();
  // A frame as long as a fixed step keeps the two in pace, so the last fixed step seen belongs to
  // the last frame.
  w.RunFrames(10, 0.02f);
  EXPECT_NEAR(reader.updateTime, 0.2, 1e-6);
  // A fixed step reads the frame's game time, not a separate time of its own.
  EXPECT_DOUBLE_EQ(reader.fixedTime, reader.updateTime);
  EXPECT_DOUBLE_EQ(reader.lateTime, reader.updateTime);
}

}  // namespace
}  // namespace enginetest
