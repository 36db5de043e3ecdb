/*
 * Feeds mouse, keyboard and touch states to a PlayerInput one frame at a time and checks what it
 * makes of them. A press yields a touching state, a position and a screen half; a drag yields
 * movement or swipe events; and a screen point can be turned into a point on the ground. The input
 * type chosen in MakeInput decides which device counts, and single touch changes how finger
 * movement is reported. Screen positions are in pixels with y growing downwards, while world
 * positions come from the camera looking down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/input/PlayerInput.h"
#include "tests/lib/input/PointerFixture.h"

namespace {

using engine::TouchPhase;
using Taloro::Player::PlayerInput;

class PlayerInputTest : public testing_support::PointerFixture {
 protected:
  // Clears the recorded swipes and adds a listener that fills them. The listener captures the
  // fixture, so swipes is shared by the whole test.
  PlayerInput& MakeInput(InputType type, bool singleTouch = false) {
    auto& input = world.CreateObject("Input").AddComponent<PlayerInput>();
    input._type = type;
    input._singleTouch = singleTouch;
    input._touchWorldPositionDetectionLayer = engine::LayerBit(kGroundLayer);
    swipes.clear();
    input.SwipeEvent.Add([this](SwipeType s) { swipes.push_back(s); });
    return input;
  }
  std::vector<SwipeType> swipes;
};

TEST_F(PlayerInputTest, ScreenHalvesFollowThePressAndTheCurrentScreenWidth) {
  auto& input = MakeInput(InputType::PC);
  Frames(1);
  EXPECT_FALSE(input.IsTouching());
  EXPECT_EQ(input.TouchLocationType(), TouchLocation::None);

  struct Case {
    glm::vec2 screen;
    float x;
    TouchLocation expected;
  };
  // The middle itself is on the right; a wider window moves the middle.
  const Case cases[] = {{{1280, 720}, 639.0f, TouchLocation::Left},
                        {{1280, 720}, 640.0f, TouchLocation::Right},
                        {{2000, 720}, 900.0f, TouchLocation::Left}};
  // The middle is half of the current width: 640 at 1280 and 1000 at 2000. So 900 counts as left
  // on the wide screen, though it would be on the right of the narrow one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    world.GetInput().SetScreenSize(c.screen);
    MouseDown({c.x, 300.0f});
    EXPECT_TRUE(input.IsTouching());
    EXPECT_EQ(input.TouchPosition(), glm::vec2(c.x, 300.0f));
    EXPECT_EQ(input.TouchLocationType(), c.expected);
    MouseUp({c.x, 300.0f});
    EXPECT_EQ(input.TouchPosition(), glm::vec2(0.0f));
    EXPECT_EQ(input.TouchLocationType(), TouchLocation::None);
  }
}

TEST_F(PlayerInputTest, MouseSwipesAreReportedAsThePlayerSeesThem) {
  auto& input = MakeInput(InputType::PC);
  int began = 0, ended = 0;
  input.TouchBeganEvent.Add([&](glm::vec3) { ++began; });
  input.TouchEndedEvent.Add([&] { ++ended; });
  struct Case {
    glm::vec2 move;  // screen pixels, y down
    SwipeType expected;
  };
  const Case cases[] = {
      {{0, -200}, SwipeType::Up},    // exactly the shortest swipe
      {{0, -199}, SwipeType::None},  // one pixel short
      {{0, 250}, SwipeType::Down},     {{250, 0}, SwipeType::Right},
      {{-300, -300}, SwipeType::Up},  // an exact diagonal counts as vertical
      {{-301, -300}, SwipeType::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
    swipes.clear();
    const glm::vec2 from{640.0f, 360.0f};
    MouseDown(from);
    // Half of the way is reported while the button is held, but a swipe is judged on the whole
    // path at release; exactly one swipe is expected, not one per movement.
    MouseMove(from + c.move * 0.5f);
    MouseUp(from + c.move);
    if (c.expected == SwipeType::None) {
      EXPECT_TRUE(swipes.empty());
    } else {
      EXPECT_EQ(swipes, std::vector<SwipeType>{c.expected});
    }
  }
  // One press and one release for each of the six cases, including the drag too short to be a
  // swipe.
  EXPECT_EQ(began, 6);
  EXPECT_EQ(ended, 6);
}

TEST_F(PlayerInputTest, KeyboardModePressesOnTheHorizontalAxisAndNeverSwipes) {
  auto& input = MakeInput(InputType::Keyboard);
  world.GetInput().SetKey(engine::Key::D, true);
  // This drag goes 500 pixels down, long enough for a swipe with the mouse, so the empty list
  // shows that keyboard mode ignores it. The touching state comes from the D key alone.
  MouseDown({100, 100});
  EXPECT_TRUE(input.IsTouching());
  MouseUp({100, 600});
  world.GetInput().SetKey(engine::Key::D, false);
  Frames(1);
  EXPECT_FALSE(input.IsTouching());
  EXPECT_TRUE(swipes.empty());
  EXPECT_EQ(input.TouchLocationType(), TouchLocation::None);
}

TEST_F(PlayerInputTest, SingleTouchReportsWorldMovementAsPreviousMinusCurrent) {
  auto& input = MakeInput(InputType::Mobile, /*singleTouch=*/true);
  std::vector<glm::vec3> moves;
  int began = 0, ended = 0;
  input.TouchMovedEvent.Add([&](glm::vec3 d) { moves.push_back(d); });
  input.TouchBeganEvent.Add([&](glm::vec3) { ++began; });
  input.TouchEndedEvent.Add([&] { ++ended; });

  const glm::vec2 a = ScreenOf({0, 0, 0}), b = ScreenOf({2, 0, 0});
  TouchFrame({Finger(0, a, TouchPhase::Began)});
  TouchFrame({Finger(0, b, TouchPhase::Moved)});
  EXPECT_TRUE(input.IsTouching());
  EXPECT_EQ(input.TouchPosition(), b);
  // A finger that rests adds no movement event, and the empty frame after the end adds no second
  // end event.
  TouchFrame({Finger(0, b, TouchPhase::Stationary)});
  TouchFrame({Finger(0, b, TouchPhase::Ended)});
  TouchFrame({});
  ASSERT_EQ(moves.size(), 1u);
  // Previous minus current is 0 - 2 = -2, so listeners that follow the finger have to reverse the
  // sign.
  EXPECT_NEAR(moves[0].x, -2.0f, 1e-3f);  // the finger went right: negative x
  EXPECT_NEAR(moves[0].z, 0.0f, 1e-3f);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(input.IsTouching());
  EXPECT_EQ(input.TouchPosition(), glm::vec2(0.0f));
}

TEST_F(PlayerInputTest, MultiTouchRaisesEveryFingerAndFollowsTheLast) {
  auto& input = MakeInput(InputType::Mobile);
  int began = 0, moved = 0;
  input.TouchBeganEvent.Add([&](glm::vec3) { ++began; });
  input.TouchMovedEvent.Add([&](glm::vec3) { ++moved; });
  // Without single touch both fingers raise a began event, but their movement raises no moved
  // event. Position and screen half come from the last touch in the list: x 1000 lies right of the
  // middle at 640.
  TouchFrame({Finger(0, {100, 100}, TouchPhase::Began), Finger(1, {1000, 200}, TouchPhase::Began)});
  TouchFrame({Finger(0, {120, 100}, TouchPhase::Moved), Finger(1, {1000, 250}, TouchPhase::Moved)});
  EXPECT_EQ(began, 2);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(input.TouchPosition(), glm::vec2(1000, 250));
  EXPECT_EQ(input.TouchLocationType(), TouchLocation::Right);
}

TEST_F(PlayerInputTest, FingerSwipesUseTheFirstTouch) {
  MakeInput(InputType::Mobile);
  TouchFrame({Finger(0, {640, 600}, TouchPhase::Began)});
  // From y 600 to 300 is 300 pixels upwards, past the shortest swipe of 200, and no moved frame is
  // needed in between.
  TouchFrame({Finger(0, {640, 300}, TouchPhase::Ended)});
  EXPECT_EQ(swipes, std::vector<SwipeType>{SwipeType::Up});
}

TEST_F(PlayerInputTest, TouchToWorldHitsTheDetectionLayersOnly) {
  auto& input = MakeInput(InputType::PC);
  Frames(1);
  const glm::vec3 p = input.CalculateTouchToWorldPosition(ScreenOf({3, 0, -4}), false, 0.0f);
  EXPECT_NEAR(p.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, -4.0f, 1e-3f);
  // With the flag set, z is replaced by the given 7 instead of the -4 that was hit.
  EXPECT_EQ(input.CalculateTouchToWorldPosition(ScreenOf({3, 0, -4}), true, 7.0f).z, 7.0f);

  input._touchWorldPositionDetectionLayer = engine::LayerBit(kGroundLayer + 1);
  // The ray meets nothing on this layer, and a miss gives the zero vector, which a caller cannot
  // tell from a hit at the origin.
  EXPECT_EQ(input.CalculateTouchToWorldPosition(ScreenOf({3, 0, -4}), false, 0.0f), glm::vec3(0.0f));
  input._touchWorldPositionDetectionLayer = engine::LayerBit(kGroundLayer);
  MouseDown(ScreenOf({1, 0, 1}));
  EXPECT_NEAR(input.GetMouseWorldPosition(false, 0.0f).x, 1.0f, 1e-3f);
}

}  // namespace
