// Input latched once per frame: keys and mouse buttons (down, held, up), the axes, the
// on-screen joystick and key names.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::Key;

// Expected answers for one key in one frame: down and up mark the edges, held the state between
// them.
struct KeyFrame {
  bool down, held, up;
};

// The trace adds the frame number to a failure, since one test calls this for several frames.
void ExpectKey(const Input& in, Key k, KeyFrame expected, int frame) {
  SCOPED_TRACE(::testing::Message() << "frame " << frame);
  EXPECT_EQ(in.GetKeyDown(k), expected.down);
  EXPECT_EQ(in.GetKey(k), expected.held);
  EXPECT_EQ(in.GetKeyUp(k), expected.up);
}

TEST(InputKeys, PressHoldRelease) {
  Input in;
  // Fed before BeginFrame, which latches it: the queries answer for the latched frame, not for the
  // latest SetKey.
  in.SetKey(Key::Space, true);
  in.BeginFrame();
  ExpectKey(in, Key::Space, {true, true, false}, 1);
  in.BeginFrame();
  ExpectKey(in, Key::Space, {false, true, false}, 2);
  in.SetKey(Key::Space, true);  // repeats while held are not new presses
  in.BeginFrame();
  ExpectKey(in, Key::Space, {false, true, false}, 3);
  in.SetKey(Key::Space, false);
  in.BeginFrame();
  ExpectKey(in, Key::Space, {false, false, true}, 4);
  in.BeginFrame();
  ExpectKey(in, Key::Space, {false, false, false}, 5);
  ExpectKey(in, Key::A, {false, false, false}, 5);
}

// A tap shorter than a frame must not get lost. The press shows in one frame, with the key held,
// and the release is put off to the next.
TEST(InputKeys, PressAndReleaseBetweenTwoFramesIsDownThenUp) {
  Input in;
  in.SetKey(Key::Return, true);
  in.SetKey(Key::Return, false);
  in.BeginFrame();
  ExpectKey(in, Key::Return, {true, true, false}, 1);
  in.BeginFrame();
  ExpectKey(in, Key::Return, {false, false, true}, 2);
  in.BeginFrame();
  ExpectKey(in, Key::Return, {false, false, false}, 3);
}

TEST(InputKeys, TapThenPressAgainBeforeTheUpIsSeen) {
  Input in;
  in.SetKey(Key::E, true);
  in.SetKey(Key::E, false);
  in.BeginFrame();
  ExpectKey(in, Key::E, {true, true, false}, 1);
  // The up edge of the tap is still pending at this point, so frame 2 has to report the old
  // release and the new press at once.
  in.SetKey(Key::E, true);  // pressed again: the tap's up and the new down show together
  in.BeginFrame();
  ExpectKey(in, Key::E, {true, true, true}, 2);
  in.BeginFrame();
  ExpectKey(in, Key::E, {false, true, false}, 3);
}

TEST(InputKeys, ReleaseAndPressBetweenFramesWhileHeld) {
  Input in;
  in.SetKey(Key::W, true);
  in.BeginFrame();
  in.SetKey(Key::W, false);
  in.SetKey(Key::W, true);
  in.BeginFrame();
  // The key is held at both latches, so comparing the two states would miss the change. Both edges
  // must still be reported.
  ExpectKey(in, Key::W, {true, true, true}, 2);
  in.BeginFrame();
  ExpectKey(in, Key::W, {false, true, false}, 3);
}

// Buttons are latched like keys, including the tap between two frames. The position is latched too
// and stays fixed until the next BeginFrame.
TEST(InputMouse, ButtonsFollowTheKeyRulesAndUnknownButtonsReadUp) {
  Input in;
  in.SetMouseButton(0, true);
  in.SetMousePosition({10, 20});
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.MousePosition(), glm::vec2(10, 20));
  in.SetMousePosition({30, 40});
  EXPECT_EQ(in.MousePosition(), glm::vec2(10, 20));  // latched with the frame
  in.SetMouseButton(0, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.MousePosition(), glm::vec2(30, 40));

  // Pressed and released before the latch: down shows in this frame and up in the next.
  in.SetMouseButton(1, true);
  in.SetMouseButton(1, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonUp(1));

  // Indices above and below the known buttons: feeding them must be harmless, and they read as not
  // pressed.
  in.SetMouseButton(7, true);
  in.SetMouseButton(-1, true);
  in.BeginFrame();
  EXPECT_FALSE(in.GetMouseButton(7));
  EXPECT_FALSE(in.GetMouseButtonDown(-1));
}

// Keys held together in one frame and the axis values they should give.
struct AxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};

class InputAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(InputAxes, ComeFromArrowsAndWasd) {
  Input in;
  for (Key k : GetParam().held) in.SetKey(k, true);
  in.BeginFrame();
  EXPECT_EQ(in.GetAxis("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(in.GetAxis("Vertical"), GetParam().vertical);
  // None of the cases moves the mouse, so this axis stays at zero whichever keys are held.
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
}

// Opposite keys cancel to 0, while two keys for the same direction, Right and D, give 1 and not 2.
// The arrows and the letters can be mixed across the axes.
INSTANTIATE_TEST_SUITE_P(Input, InputAxes,
                         ::testing::Values(AxisCase{{}, 0, 0}, AxisCase{{Key::Right}, 1, 0}, AxisCase{{Key::A}, -1, 0},
                                           AxisCase{{Key::Up, Key::D}, 1, 1}, AxisCase{{Key::S}, 0, -1},
                                           AxisCase{{Key::Left, Key::Right}, 0, 0},
                                           AxisCase{{Key::Right, Key::D}, 1, 0}, AxisCase{{Key::W, Key::Down}, 0, 0}));

struct JoystickCase {
  glm::vec2 in, expected;
};

class InputJoystick : public ::testing::TestWithParam<JoystickCase> {};

TEST_P(InputJoystick, AxesStayWithinMinusOneAndOne) {
  Input in;
  // Read back without a BeginFrame in between, so the limits must already hold as soon as the
  // value is set.
  in.SetJoystick(GetParam().in);
  EXPECT_EQ(in.Joystick(), GetParam().expected);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each component is limited by itself: {3, -7} becomes {1, -1}. A NaN turns into 0 and leaves the
// other component alone, while infinities end at the limits.
INSTANTIATE_TEST_SUITE_P(Input, InputJoystick,
                         ::testing::Values(JoystickCase{{0.5f, -0.25f}, {0.5f, -0.25f}}, JoystickCase{{3, -7}, {1, -1}},
                                           JoystickCase{{1, -1}, {1, -1}}, JoystickCase{{kNaN, 0.5f}, {0, 0.5f}},
                                           JoystickCase{{kInf, -kInf}, {1, -1}}));

TEST(InputNames, ScriptNamesMapToKeys) {
  EXPECT_EQ(engine::KeyFromName("space"), Key::Space);
  EXPECT_EQ(engine::KeyFromName("A"), Key::A);
  EXPECT_EQ(engine::KeyFromName("enter"), Key::Return);
  EXPECT_EQ(engine::KeyFromName("Left"), Key::Left);
  EXPECT_EQ(engine::KeyFromName("7"), Key::Num7);
  // A name that matches no key, the empty one included, gives no value instead of some default
  // key.
  EXPECT_EQ(engine::KeyFromName("f13"), std::nullopt);
  EXPECT_EQ(engine::KeyFromName(""), std::nullopt);
  // Walks the enum up to Count, so a key added before Count also needs a name that maps back to
  // it.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(k)), k) << engine::KeyName(k);
  }
}

class KeyReader : public engine::Component {
 public:
  // Runs once per frame, so the counters tell in how many frames the key was seen going down or
  // held.
  void Update() override {
    if (GetInput().GetKeyDown(Key::Space)) ++downs;
    if (GetInput().GetKey(Key::Space)) ++held;
  }
  int downs = 0, held = 0;
};

TEST(InputWorld, EachFrameLatchesWhatWasFedBeforeIt) {
  engine::World w;
  auto& reader = w.CreateObject("reader").AddComponent<KeyReader>();
  // Fed between runs, without calling BeginFrame: the world latches the input itself for each
  // frame it runs.
  w.GetInput().SetKey(Key::Space, true);
  w.RunFrames(3);
  w.GetInput().SetKey(Key::Space, false);
  w.RunFrames(2);
  EXPECT_EQ(reader.downs, 1);
  // Held during the first three frames, of which one reports the press. The two frames after the
  // release add to neither counter.
  EXPECT_EQ(reader.held, 3);
}

}  // namespace
}  // namespace enginetest
