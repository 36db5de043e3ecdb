// The floating joystick: drags by mouse and touch, keys, fed values, release and reset.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace enginetest {
namespace {

using engine::Key;

class FloatingJoystickTest : public ::testing::Test {
 protected:
  FloatingJoystickTest() {
    engine::Object& o = world.CreateObject("JoystickCanvas");
    joystick = &o.AddComponent<engine::FloatingJoystick>();
    // With this radius and no dead zone, a drag of 50 pixels reads 0.5.
    joystick->radius = 100.0f;
    joystick->deadZone = 0.0f;
  }
  engine::Input& In() { return world.GetInput(); }
  void Frame() { world.Step(1.0f / 60.0f); }
  void MouseDown(glm::vec2 at) {
    // The position goes in before the button, so the press lands at the given point; the frame
    // then shows both to the joystick together.
    In().SetMousePosition(at);
    In().SetMouseButton(0, true);
    Frame();
  }
  void MouseTo(glm::vec2 at) {
    In().SetMousePosition(at);
    Frame();
  }
  void MouseUp() {
    In().SetMouseButton(0, false);
    Frame();
  }
  glm::vec2 Axes() const { return {joystick->Horizontal(), joystick->Vertical()}; }

  engine::World world;
  engine::FloatingJoystick* joystick = nullptr;
};

// The tolerance also covers 0.70711, which is the square root of one half rounded to five places.
void ExpectAxes(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(FloatingJoystickTest, AMouseDragSetsTheAxesFromWhereThePressLanded) {
  MouseDown({300, 400});
  EXPECT_TRUE(joystick->IsDragging());
  EXPECT_EQ(joystick->BasePosition(), glm::vec2(300, 400));
  ExpectAxes(Axes(), {0, 0});

  struct Step {
    glm::vec2 mouse;
    glm::vec2 axes;
  };
  // Positions are measured from the press at (300, 400), and a smaller y is further up. The last
  // one is (100, -100) away, about 141 pixels, and is pulled back to length 1, or 0.70711 on each
  // axis.
  const Step steps[] = {
      {{350, 400}, {0.5f, 0.0f}},   // right: +Horizontal
      {{300, 325}, {0.0f, 0.75f}},  // up the screen: +Vertical
      {{300, 700}, {0.0f, -1.0f}},  // past the radius: kept on the unit circle
      {{400, 300}, {0.70711f, 0.70711f}},
  };
  for (const Step& s : steps) {
    MouseTo(s.mouse);
    ExpectAxes(Axes(), s.axes);
    // The drag is also published through Input, where it can be read without knowing the joystick.
    ExpectAxes(In().Joystick(), s.axes);
  }
  // The pointer is about 141 pixels out, but the knob stops at the radius.
  EXPECT_NEAR(glm::length(joystick->KnobPosition() - joystick->BasePosition()), 100.0f, 1e-3f);

  MouseUp();
  EXPECT_FALSE(joystick->IsDragging());
  ExpectAxes(Axes(), {0, 0});
  ExpectAxes(In().Joystick(), {0, 0});
}

TEST_F(FloatingJoystickTest, TheRadiusScalesWithTheScreen) {
  // On this screen the radius shrinks from 100 to 50 pixels, so a drag of 25 reads 0.5.
  In().SetScreenSize({640, 360});
  MouseDown({100, 100});
  MouseTo({125, 100});
  ExpectAxes(Axes(), {0.5f, 0.0f});
  EXPECT_FLOAT_EQ(joystick->ScreenRadius(), 50.0f);
}

TEST_F(FloatingJoystickTest, APressOnTheInterfaceDoesNotStartADrag) {
  engine::Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::UiRect>().Stretch();
  engine::Object& button = world.CreateObject("Button", &canvas.GetTransform());
  button.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {200, 80});
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();

  MouseDown({640, 360});
  EXPECT_FALSE(joystick->IsDragging());
  // A press that was refused is not taken up later when the pointer moves.
  MouseTo({700, 360});
  ExpectAxes(Axes(), {0, 0});
  MouseUp();
  MouseDown({100, 100});
  EXPECT_TRUE(joystick->IsDragging()) << "anywhere else starts one";
}

TEST_F(FloatingJoystickTest, TouchesDragAndLiftingEnds) {
  auto touch = [&](glm::vec2 at, engine::TouchPhase phase) {
    engine::Touch t;
    // The same finger in each call, so the touches form one continuous drag.
    t.fingerId = 3;
    t.position = at;
    t.phase = phase;
    In().SetTouches({t});
    Frame();
  };
  touch({500, 500}, engine::TouchPhase::Began);
  EXPECT_TRUE(joystick->IsDragging());
  touch({500, 450}, engine::TouchPhase::Moved);
  ExpectAxes(Axes(), {0.0f, 0.5f});
  touch({500, 450}, engine::TouchPhase::Stationary);
  ExpectAxes(Axes(), {0.0f, 0.5f});
  // The position is still 50 pixels from the start, but a lifted finger zeroes the axes in this
  // very frame.
  touch({500, 450}, engine::TouchPhase::Ended);
  ExpectAxes(Axes(), {0, 0});
  EXPECT_FALSE(joystick->IsDragging());
  In().SetTouches({});
  Frame();
  ExpectAxes(Axes(), {0, 0});
}

TEST_F(FloatingJoystickTest, KeysDriveItAndLetGoWithoutSticking) {
  struct Case {
    std::vector<Key> keys;
    glm::vec2 axes;
  };
  // Letters and arrows act alike, two directions together are brought to length 1, and opposite
  // keys cancel out.
  const Case cases[] = {
      {{Key::D}, {1, 0}},
      {{Key::Left}, {-1, 0}},
      {{Key::W}, {0, 1}},
      {{Key::Down}, {0, -1}},
      {{Key::W, Key::D}, {0.70711f, 0.70711f}},
      {{Key::A, Key::D}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) In().SetKey(k, true);
    Frame();
    ExpectAxes(Axes(), c.axes);
    ExpectAxes(In().Joystick(), c.axes);
    for (Key k : c.keys) In().SetKey(k, false);
    Frame();
    // The joystick's own output also shows up in Input. The extra frame makes sure it is not
    // picked up there as a fed value and held.
    Frame();
    ExpectAxes(Axes(), {0, 0});
  }
}

TEST_F(FloatingJoystickTest, AFedValueHoldsUntilADragOrTheKeysTakeOver) {
  In().SetJoystick({0.3f, -0.4f});  // a gamepad stick or a script
  Frame();
  ExpectAxes(Axes(), {0.3f, -0.4f});
  Frame();
  ExpectAxes(Axes(), {0.3f, -0.4f});

  In().SetKey(Key::D, true);
  Frame();
  ExpectAxes(Axes(), {1, 0});
  In().SetKey(Key::D, false);
  Frame();
  // The keys only covered the fed value; it returns once they are up.
  ExpectAxes(Axes(), {0.3f, -0.4f});

  MouseDown({200, 200});
  MouseTo({200, 150});
  ExpectAxes(Axes(), {0.0f, 0.5f});
  MouseUp();
  ExpectAxes(Axes(), {0.3f, -0.4f});  // the stick is still held

  // Letting go of a fed value takes a zero fed in its place.
  In().SetJoystick({0.0f, 0.0f});
  Frame();
  ExpectAxes(Axes(), {0, 0});
}

TEST_F(FloatingJoystickTest, ResetAndSwitchingOffZeroTheInput) {
  MouseDown({200, 200});
  MouseTo({250, 200});
  // No frame runs before the checks: Reset clears axes, Input and knob by itself.
  joystick->Reset();
  ExpectAxes(Axes(), {0, 0});
  ExpectAxes(In().Joystick(), {0, 0});
  EXPECT_FALSE(joystick->IsDragging());
  EXPECT_EQ(joystick->KnobPosition(), joystick->BasePosition());
  Frame();  // the button is still held, but the drag was let go
  ExpectAxes(Axes(), {0, 0});
  MouseUp();

  In().SetKey(Key::Right, true);
  Frame();
  ExpectAxes(In().Joystick(), {1, 0});
  // Right is still held and no frame runs before the check, so switching off has to clear Input
  // itself.
  joystick->GetObject().SetActive(false);
  ExpectAxes(In().Joystick(), {0, 0});
  Frame();
  ExpectAxes(In().Joystick(), {0, 0});  // a switched-off joystick writes nothing
}

TEST_F(FloatingJoystickTest, ShortDragsInsideTheDeadZoneReadZero) {
  joystick->deadZone = 0.2f;
  MouseDown({200, 200});
  MouseTo({210, 200});
  ExpectAxes(Axes(), {0, 0});
  MouseTo({230, 200});
  // Beyond the dead zone the plain 30 / 100 is reported. It is not rescaled from the edge, which
  // would give 0.1 / 0.8 = 0.125.
  ExpectAxes(Axes(), {0.3f, 0.0f});
}

TEST_F(FloatingJoystickTest, APressAndReleaseInOneFrameLeavesNothingBehind) {
  In().SetMousePosition({300, 300});
  In().SetMouseButton(0, true);
  // The release arrives before any frame has seen the press.
  In().SetMouseButton(0, false);
  Frame();  // the tap reads as held this frame and up in the next
  ExpectAxes(Axes(), {0, 0});
  Frame();
  EXPECT_FALSE(joystick->IsDragging());
  ExpectAxes(Axes(), {0, 0});
}

}  // namespace
}  // namespace enginetest
