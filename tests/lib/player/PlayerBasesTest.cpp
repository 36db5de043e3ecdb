/*
 * Drives three kinds of player through a PlayerInput with simulated mouse and touch frames. The
 * forward runner turns the finger's place or travel into a target x, kept within its range and
 * checked against walls; the lane runner turns swipes into steps between marked lanes; the simple
 * touch player turns press and release into stop and start calls. The input has to exist before a
 * player that looks for it, so the tests make it first, and fields read on waking are set inside
 * world.Build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "lib/player/LaneRunnerPlayerBase.h"
#include "lib/player/RunnerPlayerBase.h"
#include "lib/player/SimpleTouchPlayerBase.h"
#include "tests/lib/input/PointerFixture.h"

namespace {

using engine::TouchPhase;
using namespace Taloro::Player;

class PlayerBasesTest : public testing_support::PointerFixture {
 protected:
  PlayerInput& MakeInput(InputType type, bool singleTouch = false) {
    auto& in = world.CreateObject("Input").AddComponent<PlayerInput>();
    in._type = type;
    in._singleTouch = singleTouch;
    in._touchWorldPositionDetectionLayer = engine::LayerBit(kGroundLayer);
    return in;
  }
  // The runner is made after the input, so it finds it at creation.
  RunnerPlayerBase& MakeRunner(HandlingType handling, float minX = -5.0f, float maxX = 5.0f) {
    auto& r = world.CreateObject("Runner").AddComponent<RunnerPlayerBase>();
    r._handlingType = handling;
    // Fast enough to cover these short distances well within the simulated times, so the tests
    // read the final x and not a point on the way.
    r._directionChangeSpeed = 60.0f;
    r._minMovementX = minX;
    r._maxMovementX = maxX;
    return r;
  }
  glm::vec3 PositionOf(const engine::Component& c) const { return c.GetTransform().Position(); }
};

TEST_F(PlayerBasesTest, BlockedRunnerStandsStillAndAFreeOneRunsForward) {
  MakeInput(InputType::PC);
  auto& runner = MakeRunner(HandlingType::ExactTouchPosition);
  runner._moveSpeed = 3.0f;
  // Blocking stops the forward run completely, so the position is compared exactly. Once freed,
  // the runner covers 3 units in a second; the tolerance of 0.06 equals 0.02 seconds of running.
  runner.SetActionsBlocked(true);
  Simulate(1.0);
  EXPECT_EQ(PositionOf(runner), glm::vec3(0.0f));
  runner.SetActionsBlocked(false);
  Simulate(1.0);
  EXPECT_NEAR(PositionOf(runner).z, 3.0f, 0.06f);
  EXPECT_EQ(PositionOf(runner).x, 0.0f);
}

TEST_F(PlayerBasesTest, ExactSteeringFollowsTheFingerStopsAtTheEdgeAndRespectsWalls) {
  MakeInput(InputType::PC);
  auto& runner = MakeRunner(HandlingType::ExactTouchPosition, -5.0f, 3.0f);
  // A touch beyond the allowed range stops the runner at its edge.
  MouseDown(ScreenOf({8, 0, 0}));
  // The target at x 8 is cut to the upper limit of 3, and the runner arrives there exactly.
  Simulate(1.0);
  EXPECT_FLOAT_EQ(PositionOf(runner).x, 3.0f);
  MouseUp(ScreenOf({8, 0, 0}));

  // A wall just to the runner's right (on the restriction layer) holds it from the right only.
  engine::Object& wall = world.CreateObject("Wall");
  wall.SetLayer(9);
  // The wall is 0.5 wide, so its near face is at x 3.75, only 1.25 from the runner placed at 2.5
  // and inside the check distance of 2. Steering to 3 is therefore refused, though 3 is within the
  // allowed range and short of the wall.
  wall.GetTransform().SetPosition({4.0f, 0.5f, 0.0f});
  wall.AddComponent<engine::BoxCollider>().SetSize({0.5f, 1.0f, 40.0f});
  runner._restrictMovementOnHorizontal = true;
  runner._restrictionLayer = engine::LayerBit(9);
  runner._restictDistance = 2.0f;
  runner.GetTransform().SetPosition({2.5f, 0.5f, 0.0f});
  MouseDown(ScreenOf({3.0f, 0, 0}));
  Simulate(0.5);
  EXPECT_FLOAT_EQ(PositionOf(runner).x, 2.5f);
  // The finger crosses to the other side while still held. The wall blocks the right only, so the
  // runner is free to go to -1.
  MouseMove(ScreenOf({-1.0f, 0, 0}));
  Simulate(0.5);
  EXPECT_NEAR(PositionOf(runner).x, -1.0f, 1e-3f);
}

TEST_F(PlayerBasesTest, DynamicSteeringFollowsTheFingersTravel) {
  MakeInput(InputType::Mobile, /*singleTouch=*/true);
  auto& runner = MakeRunner(HandlingType::DynamicTouchPosition);
  runner._dynamicSensitivity = engine::AnimationCurve::Constant(2.0f);
  TouchFrame({Finger(0, ScreenOf({0, 0, 0}), TouchPhase::Began)});
  // The input reports this as previous minus current, which is -1, so the sign has to be turned to
  // give a target of +2.
  TouchFrame({Finger(0, ScreenOf({1, 0, 0}), TouchPhase::Moved)});
  EXPECT_NEAR(runner.TargetPosition().x, 2.0f, 1e-3f);  // one unit right at gain 2
  // The finger stays down without moving, so the target holds while the runner catches up with it.
  TouchFrame({Finger(0, ScreenOf({1, 0, 0}), TouchPhase::Stationary)});
  Simulate(0.5);
  EXPECT_NEAR(PositionOf(runner).x, 2.0f, 1e-3f);
}

TEST_F(PlayerBasesTest, DynamicSteeringInAZeroWidthRangeStaysFinite) {
  MakeInput(InputType::Mobile, /*singleTouch=*/true);
  auto& runner = MakeRunner(HandlingType::DynamicTouchPosition, 0.0f, 0.0f);
  // Unlike a constant, this curve depends on where it is read. With both limits at 0, a share of
  // the range found by dividing by its width would be 0 / 0, and the resulting NaN would spread
  // into the position.
  runner._dynamicSensitivity = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  TouchFrame({Finger(0, ScreenOf({0, 0, 0}), TouchPhase::Began)});
  TouchFrame({Finger(0, ScreenOf({2, 0, 0}), TouchPhase::Moved)});
  Frames(2);
  EXPECT_EQ(runner.TargetPosition().x, 0.0f);
  EXPECT_TRUE(std::isfinite(PositionOf(runner).x));
  EXPECT_EQ(PositionOf(runner).x, 0.0f);
}

TEST_F(PlayerBasesTest, DisabledRunnerHearsNoTouches) {
  MakeInput(InputType::Mobile, /*singleTouch=*/true);
  auto& runner = MakeRunner(HandlingType::DynamicTouchPosition);
  // The same drag moves the target of an enabled runner, so a target still at 0 shows that no
  // touch reached this one.
  runner.SetEnabled(false);
  TouchFrame({Finger(0, ScreenOf({0, 0, 0}), TouchPhase::Began)});
  TouchFrame({Finger(0, ScreenOf({2, 0, 0}), TouchPhase::Moved)});
  EXPECT_EQ(runner.TargetPosition().x, 0.0f);
}

class LaneRunnerTest : public PlayerBasesTest {
 protected:
  // Built in one step, as a scene builder does: the lanes and input are set before it wakes.
  LaneRunnerTest() {
    world.Build([this] { Make(); });
  }
  void Make() {
    input = &MakeInput(InputType::PC);
    runner = &world.CreateObject("LaneRunner").AddComponent<LaneRunnerPlayerBase>();
    runner->_touchInput = engine::RefOf(input);
    runner->_laneChangeSpeed = 100.0f;
    const float xs[] = {-2.0f, 0.0f, 2.0f};
    // The index serves as the lane type as well: 0 is Left at -2, 1 is Center at 0 and 2 is Right
    // at 2. The list has to keep that order.
    for (int i = 0; i < 3; ++i) {
      engine::Object& marker = world.CreateObject("Lane" + std::to_string(i));
      marker.GetTransform().SetLocalPosition({xs[i], 0.0f, 0.0f});
      runner->_playerPositionsList.push_back({static_cast<PlayerPositionType>(i), marker.SelfRef()});
    }
  }
  // Swipes from the middle of the screen and then runs one more frame, so the runner has had time
  // to react. The move must be at least 200 pixels long to count.
  void Swipe(glm::vec2 move) {
    MouseDown({640, 360});
    MouseUp(glm::vec2(640, 360) + move);
    Frames(1);
  }
  PlayerInput* input = nullptr;
  LaneRunnerPlayerBase* runner = nullptr;
};

TEST_F(LaneRunnerTest, SwipesStepBetweenLanesAndStopAtTheEdges) {
  // No lane is current until the first swipe, although the runner already stands at the centre.
  EXPECT_EQ(runner->CurrentPlayerPosition(), nullptr);
  struct Case {
    glm::vec2 swipe;
    PlayerPositionType lane;
    float x;
  };
  const Case cases[] = {
      {{-300, 0}, PlayerPositionType::Left, -2.0f},  // the first swipe starts from the centre
      {{-300, 0}, PlayerPositionType::Left, -2.0f},  // already at the left edge
      {{300, 0}, PlayerPositionType::Center, 0.0f},  {{300, 0}, PlayerPositionType::Right, 2.0f},
      {{300, 0}, PlayerPositionType::Right, 2.0f},   {{0, -300}, PlayerPositionType::Right, 2.0f},  // up: nothing
      {{-300, 0}, PlayerPositionType::Center, 0.0f},
  };
  // The cases form one chain: each starts from the lane the previous one ended in, so they cannot
  // be reordered or removed singly.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.swipe.x << "," << c.swipe.y);
    Swipe(c.swipe);
    ASSERT_NE(runner->CurrentPlayerPosition(), nullptr);
    EXPECT_EQ(runner->CurrentPlayerPosition()->Type, c.lane);
    // At a speed of 100, even the 4 units between the outer lanes would take 0.04 seconds.
    Simulate(0.2);
    EXPECT_FLOAT_EQ(runner->GetTransform().LocalPosition().x, c.x);
  }
}

TEST_F(LaneRunnerTest, ADisabledLaneRunnerIgnoresSwipes) {
  runner->SetEnabled(false);
  Swipe({300, 0});
  EXPECT_EQ(runner->CurrentPlayerPosition(), nullptr);
}

// Records the order of the two calls and the point passed to the stop, in place of real player
// behaviour.
class TouchRecorder : public SimpleTouchPlayerBase {
 public:
  void StartActions() override { calls.push_back("start"); }
  void StopActions(const glm::vec3& p) override {
    calls.push_back("stop");
    at = p;
  }
  std::vector<std::string> calls;
  glm::vec3 at{0.0f};
};

TEST_F(PlayerBasesTest, SimpleTouchStopsOnPressAndStartsOnRelease) {
  MakeInput(InputType::PC);
  auto& player = world.CreateObject("Player").AddComponent<TouchRecorder>();
  MouseDown({300, 200});
  MouseUp({300, 200});
  EXPECT_EQ(player.calls, (std::vector<std::string>{"stop", "start"}));
  // The point is the press in screen pixels with z 0, not a place in the world.
  EXPECT_EQ(player.at, glm::vec3(300, 200, 0));
}

TEST_F(PlayerBasesTest, WinAndFailTriggersOnlyWithAnAnimatorInUse) {
  for (bool usesAnimator : {false, true}) {
    SCOPED_TRACE(usesAnimator);
    engine::Animator* animator = nullptr;
    RunnerPlayerBase* player = nullptr;
    // Built in one step so the editor flag is set before the player looks for its animator.
    world.Build([&] {
      engine::Object& body = world.CreateObject("Body");
      // The animator sits on a child of the player's object, so the player has to search below
      // itself. The child is made first, so it is there to be found.
      animator = &world.CreateObject("Model", &body.GetTransform()).AddComponent<engine::Animator>();
      player = &body.AddComponent<RunnerPlayerBase>();
      player->_usesAnimator = usesAnimator;
    });
    player->SetWin();
    player->SetFail();
    const std::vector<std::string> expected =
        usesAnimator ? std::vector<std::string>{"SetWin", "SetFail"} : std::vector<std::string>{};
    // With the flag off, the animator is present but must receive nothing; with it on, the
    // triggers arrive in the order of the calls.
    EXPECT_EQ(animator->TriggerHistory(), expected);
  }
}

}  // namespace
