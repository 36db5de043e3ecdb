// SDL events into the engine's input: keys, mouse, touches with their phases, focus,
// the gamepad stick.
#include <gtest/gtest.h>

#include "app/desktop/DesktopInput.h"
#include "engine/scene/World.h"

namespace apptest {
namespace {

// Feeds hand-built SDL events to a DesktopInput and checks what the world's input reports
// afterwards. Send passes every event on together with the fixture's world, its default-built
// layout and this window size; Frame then calls BeforeFrame and steps the world once. Keys,
// buttons and touches are read after a Frame, while focus and quit are checked straight after
// Send. The window size matters for touches because SDL gives finger positions as fractions of the
// window: 0.5, 0.5 has to come out as 640, 360.
const glm::vec2 kWindow(1280.0f, 720.0f);

class DesktopInputTest : public ::testing::Test {
 protected:
  // By default nothing is captured; the mouse test sets the first flag to stand for the debug
  // window holding the mouse.
  void Send(const SDL_Event& e, app::InputCapture capture = {}) { input.Handle(e, world, layout, kWindow, capture); }
  void Key(SDL_Keycode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void Frame() {
    // BeforeFrame comes before the step, so the checks after Frame see exactly one frame's state.
    // A key sent down reads as GetKeyDown after the first Frame only, and as GetKey until it is
    // released.
    input.BeforeFrame(world);
    world.Step(1.0f / 60.0f);
  }

  engine::World world;
  engine::UiLayout layout;
  app::DesktopInput input;
};

TEST_F(DesktopInputTest, KeysGoDownAndUpAndRepeatsAreIgnored) {
  Key(SDLK_f, true);
  Frame();
  EXPECT_TRUE(world.GetInput().GetKeyDown(engine::Key::F));
  // SDL keeps sending key-down events while a key is held. Such a repeat must not count as a new
  // press, yet the key has to stay held.
  Key(SDLK_f, true, true);
  Frame();
  EXPECT_FALSE(world.GetInput().GetKeyDown(engine::Key::F));
  EXPECT_TRUE(world.GetInput().GetKey(engine::Key::F));
  Key(SDLK_f, false);
  Frame();
  EXPECT_TRUE(world.GetInput().GetKeyUp(engine::Key::F));
  EXPECT_FALSE(world.GetInput().GetKey(engine::Key::F));
}

TEST_F(DesktopInputTest, TheMouseFeedsPositionAndButtonsUnlessTheDebugWindowHasIt) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 200;
  e.button.y = 100;
  Send(e, {true, false});
  Frame();
  EXPECT_FALSE(world.GetInput().GetMouseButton(0));
  Send(e);
  Frame();
  EXPECT_TRUE(world.GetInput().GetMouseButtonDown(0));
  EXPECT_EQ(world.GetInput().MousePosition(), glm::vec2(200, 100));
  e.type = SDL_MOUSEBUTTONUP;
  Send(e, {true, false});  // let go over the debug window: still released
  Frame();
  EXPECT_FALSE(world.GetInput().GetMouseButton(0));

  SDL_Event fromTouch{};
  fromTouch.type = SDL_MOUSEMOTION;
  // SDL also makes mouse events out of touches and marks them with this id. If they were used, one
  // touch would act both as a finger and as the mouse; here the pointer would jump to 5, 0.
  fromTouch.motion.which = SDL_TOUCH_MOUSEID;
  fromTouch.motion.x = 5;
  Send(fromTouch);
  Frame();
  EXPECT_EQ(world.GetInput().MousePosition(), glm::vec2(200, 100)) << "touches arrive as fingers";
}

TEST_F(DesktopInputTest, TouchesBeginMoveStandAndEnd) {
  Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  Frame();
  ASSERT_EQ(world.GetInput().TouchCount(), 1);
  const engine::Touch first = world.GetInput().Touches()[0];
  EXPECT_EQ(first.phase, engine::TouchPhase::Began);
  EXPECT_EQ(first.position, glm::vec2(640, 360));

  Frame();
  EXPECT_EQ(world.GetInput().Touches()[0].phase, engine::TouchPhase::Stationary);
  Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f);
  Frame();
  EXPECT_EQ(world.GetInput().Touches()[0].phase, engine::TouchPhase::Moved);
  EXPECT_EQ(world.GetInput().Touches()[0].position, glm::vec2(320, 360));
  // The engine's finger id need not equal SDL's 77; it only has to stay the same for as long as
  // the touch lasts.
  EXPECT_EQ(world.GetInput().Touches()[0].fingerId, first.fingerId);
  Finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
  Frame();
  // A lifted finger is still listed for one frame as Ended, and is gone in the next.
  EXPECT_EQ(world.GetInput().Touches()[0].phase, engine::TouchPhase::Ended);
  Frame();
  EXPECT_EQ(world.GetInput().TouchCount(), 0);
}

TEST_F(DesktopInputTest, ATapBetweenTwoFramesStillBeginsBeforeItEnds) {
  Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
  // Down and up both arrive before the first Frame, so the end has to be held back by one frame;
  // otherwise the Began phase would never be seen.
  Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
  Frame();
  ASSERT_EQ(world.GetInput().TouchCount(), 1);
  EXPECT_EQ(world.GetInput().Touches()[0].phase, engine::TouchPhase::Began);
  Frame();
  ASSERT_EQ(world.GetInput().TouchCount(), 1);
  EXPECT_EQ(world.GetInput().Touches()[0].phase, engine::TouchPhase::Ended);
  Frame();
  EXPECT_EQ(world.GetInput().TouchCount(), 0);
}

TEST_F(DesktopInputTest, FocusAndQuit) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(e);
  EXPECT_FALSE(world.HasFocus());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Send(e);
  EXPECT_TRUE(world.HasFocus());
  EXPECT_FALSE(input.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(input.QuitRequested());
}

TEST(DesktopInputStick, HasARadialDeadZoneAndUpIsPositive) {
  struct Case {
    int x, y;
    glm::vec2 axes;
  };
  const Case cases[] = {
      {0, 0, {0, 0}},         {3000, -3000, {0, 0}},                       // inside the dead zone
      {32767, 0, {1, 0}},     {-32768, 0, {-1, 0}},  {0, -32768, {0, 1}},  // SDL's y grows downwards
      {0, 19660, {0, -0.5f}},  // 0.6 of the way: half-way past the dead zone
  };
  for (const Case& c : cases) {
    // 19660 / 32767 is 0.6, and the expected 0.5 means a dead zone of 0.2 with the rest stretched
    // to the full range: (0.6 - 0.2) / (1 - 0.2) = 0.5. The stick at 3000, -3000 has a length of
    // about 0.13, which lies inside that zone.
    const glm::vec2 a = app::DesktopInput::StickAxes(c.x, c.y);
    EXPECT_NEAR(a.x, c.axes.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(a.y, c.axes.y, 1e-3f) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace apptest
