/*
 * Checks the headless script from its JSON text to its effect on a running world. ParseScript
 * turns a list of one-key objects into steps, or returns an error that names the step at fault.
 * ScriptPlayer takes over those steps and must be called before each frame until it reports that
 * it has finished. A step that cannot be done is logged and counted, and the script goes on, so
 * tests read the failure count and the log at the end. The pointer tests add a small canvas, to
 * show that taps respect what is drawn on top.
 */
#include "app/headless/Script.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(ScriptParse, ReadsEveryAction) {
  std::vector<app::ScriptStep> steps;
  auto st = app::ParseScript(R"([{"wait": 1.5}, {"wait_frames": 3}, {"press": "space"}, {"release": "Space"},
      {"tap": "a"}, {"click": "Go"}, {"joystick": [0.5, -2]}, {"focus": false}, {"debug_button": "Open Test Suit"}])",
                             "s.json", steps);
  ASSERT_TRUE(st.ok()) << st.error();
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0].kind, app::ScriptStep::Kind::Wait);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
  EXPECT_EQ(steps[1].frames, 3);
  // This step spells the key "Space" while the press before it uses "space"; the name's case does
  // not matter.
  EXPECT_EQ(steps[3].key, engine::Key::Space);
  EXPECT_EQ(steps[5].name, "Go");
  EXPECT_EQ(steps[6].axes, glm::vec2(0.5f, -2.0f));
  // Positions count from 1, so the step at index 8 has position 9, the number that messages print.
  EXPECT_EQ(steps[8].position, 9u);
}

TEST(ScriptParse, ErrorsGiveThePosition) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The first two texts fail before there is a step, so their messages carry only the file name.
  // In the second script the first step is good and the error says step 2. A drag is refused both
  // without its seconds and with negative ones.
  for (const Case& c :
       {Case{"{}", "s.json: a script is a JSON list of actions"}, Case{"[", "s.json: not valid JSON"},
        Case{R"([{"wait": 1}, {"jump": 2}])", "s.json: step 2: unknown action \"jump\""},
        Case{R"([{"press": "hyper"}])", "s.json: step 1: unknown key \"hyper\""},
        Case{R"([{"wait": -1}])", "s.json: step 1: \"wait\" takes seconds >= 0"},
        Case{R"([{"wait": 1, "press": "a"}])", "s.json: step 1: each action is an object with one key"},
        Case{R"([{"joystick": [1]}])", "s.json: step 1: \"joystick\" takes two numbers"},
        Case{R"([{"tap_at": 3}])", "s.json: step 1: \"tap_at\" takes a name"},
        Case{R"([{"expect_visible": ""}])", "s.json: step 1: \"expect_visible\" takes a name"},
        Case{R"([{"pointer_down": [1, "a"]}])", "step 1: \"pointer_down\" takes a point [x, y]"},
        Case{R"([{"drag": [[0, 0], [1, 1]]}])", "step 1: \"drag\" takes [[x0, y0], [x1, y1], seconds >= 0]"},
        Case{R"([{"drag": [[0, 0], [1, 1], -1]}])", "step 1: \"drag\" takes"}}) {
    std::vector<app::ScriptStep> steps;
    auto st = app::ParseScript(c.text, "s.json", steps);
    ASSERT_FALSE(st.ok()) << c.text;
    EXPECT_NE(st.error().find(c.message), std::string::npos) << st.error();
  }
}

class ScriptPlayerTest : public testing_support::WorldFixture {};

TEST_F(ScriptPlayerTest, PlaysActionsAtTheirTimes) {
  int clicks = 0;
  auto& button = world.CreateObject("Go").AddComponent<engine::Button>();
  button.OnClick.Add([&] { ++clicks; });
  std::vector<app::ScriptStep> steps;
  // The missing button comes last on purpose: the script must still finish, with step 5 as its one
  // failure.
  ASSERT_TRUE(app::ParseScript(R"([{"wait": 0.5}, {"click": "Go"}, {"tap": "space"}, {"joystick": [1, 0]},
                                    {"click": "Missing"}])",
                               "s.json", steps)
                  .ok());
  app::ScriptPlayer player(std::move(steps));
  bool spaceSeen = false;
  double clickTime = -1;
  // The player acts before each world step, so input it sets is seen by that same frame. The last
  // callback looks at the world every frame because GetKeyDown holds only for the frame of the
  // press and would be gone by the end.
  ASSERT_TRUE(testing_support::StepUntil(
      world, [&] { return player.Finished(); }, 60.0, "the script to end", [&] { player.BeforeFrame(world); },
      [&] {
        // The negative start value makes this record only the first frame in which the click is
        // seen.
        if (clicks == 1 && clickTime < 0) clickTime = world.GetTime().time;
        spaceSeen |= world.GetInput().GetKeyDown(engine::Key::Space);
      }));
  EXPECT_EQ(clicks, 1);
  // The wait uses up 0.5 s, or 30 frames of 1/60 s. The click goes out before the next frame, and
  // the time is read after it: 31/60, about 0.5167.
  EXPECT_NEAR(clickTime, 0.5 + 1.0 / 60.0, 1e-4);
  EXPECT_TRUE(spaceSeen);
  EXPECT_FALSE(world.GetInput().GetKey(engine::Key::Space)) << "a tap releases on the next frame";
  // Unlike a tapped key, the joystick keeps its last value after the step is done.
  EXPECT_EQ(world.GetInput().Joystick(), glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(player.Failures(), 1);
  EXPECT_TRUE(Log().Contains("script step 5: no active button named \"Missing\""));
}

TEST(ScriptParse, ReadsThePointerActions) {
  std::vector<app::ScriptStep> steps;
  auto st = app::ParseScript(R"([{"tap_at": "Go"}, {"expect_visible": "Title"}, {"pointer_down": [10, 20]},
      {"pointer_up": [30, 40]}, {"drag": [[1, 2], [3, 4], 0.5]}])",
                             "s.json", steps);
  ASSERT_TRUE(st.ok()) << st.error();
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, app::ScriptStep::Kind::TapAt);
  EXPECT_EQ(steps[1].kind, app::ScriptStep::Kind::ExpectVisible);
  EXPECT_EQ(steps[2].axes, glm::vec2(10, 20));
  EXPECT_EQ(steps[3].kind, app::ScriptStep::Kind::PointerUp);
  // A drag keeps its start in axes, the field a single pointer action uses for its point, its end
  // in to, and its length in seconds.
  EXPECT_EQ(steps[4].axes, glm::vec2(1, 2));
  EXPECT_EQ(steps[4].to, glm::vec2(3, 4));
  EXPECT_DOUBLE_EQ(steps[4].seconds, 0.5);
}

// A canvas with a button at the centre, a popup-style cover that can be switched on over it,
// and a joystick on the free screen.
class ScriptPointerTest : public testing_support::WorldFixture {
 protected:
  // On the default 1280x720 screen the button's centre is (640, 360), the point the tests press
  // and expect in messages. The cover is made after the button under the same canvas, so it lies
  // over it. It starts switched off, so each test begins with the button free.
  ScriptPointerTest() {
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>().Stretch();
    engine::Object& go = world.CreateObject("Go", &canvas.GetTransform());
    go.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {200, 80});
    go.AddComponent<engine::Image>();
    go.AddComponent<engine::Button>().OnClick.Add([this] { ++clicks; });
    cover = &world.CreateObject("Cover", &canvas.GetTransform());
    cover->AddComponent<engine::UiRect>().Stretch();
    auto& image = cover->AddComponent<engine::Image>();
    image.color = {0, 0, 0, 0.5f};
    // Being a raycast target is what lets the half-transparent cover take the pointer from the
    // button beneath.
    image.raycastTarget = true;
    cover->SetActive(false);
    joystick = &world.CreateObject("Joystick").AddComponent<engine::FloatingJoystick>();
  }
  // Plays one script to its end and returns how many steps failed. The checks are EXPECT because
  // gtest's ASSERT only works in functions that return void. Each call makes a new player, so step
  // numbers start again at 1, while the world, the clicks and the log carry over.
  int Play(const char* script, const std::function<void()>& eachFrame = {}) {
    std::vector<app::ScriptStep> steps;
    auto st = app::ParseScript(script, "s.json", steps);
    EXPECT_TRUE(st.ok()) << st.error();
    app::ScriptPlayer player(std::move(steps));
    EXPECT_TRUE(testing_support::StepUntil(
        world, [&] { return player.Finished(); }, 120.0, "the script to end", [&] { player.BeforeFrame(world); },
        eachFrame));
    return player.Failures();
  }

  int clicks = 0;
  engine::Object* cover = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
};

TEST_F(ScriptPointerTest, TapAtPressesWhatIsDrawnAndFailsWhatIsCovered) {
  EXPECT_EQ(Play(R"([{"expect_visible": "Go"}, {"tap_at": "Go"}])"), 0);
  EXPECT_EQ(clicks, 1);

  cover->SetActive(true);
  // Both steps fail, which gives 2, and the click count stays at the 1 from the first script.
  EXPECT_EQ(Play(R"([{"tap_at": "Go"}, {"expect_visible": "Go"}])"), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Log().Contains("script step 1: tap_at: \"Go\" is covered at (640, 360) by \"Cover\""));
  EXPECT_TRUE(Log().Contains("script step 2: expect_visible: \"Go\" is not visible"));
}

TEST_F(ScriptPointerTest, PointerActionsPressButtonsAndDragTheJoystick) {
  // A press and a release on the same point make one click, with no named button involved.
  EXPECT_EQ(Play(R"([{"pointer_down": [640, 360]}, {"pointer_up": [640, 360]}])"), 0);
  EXPECT_EQ(clicks, 1);

  // A drag on free screen steers: right and up, half a radius (90 units) out, then let go.
  glm::vec2 steered(0.0f);
  // The move is 45 units right and 45 up, as screen y grows downwards. Over a radius of 90 that is
  // 0.5 on each axis, with y positive for up.
  EXPECT_EQ(Play(R"([{"drag": [[200, 500], [245, 455], 0.5]}])",
                 [&] {
                   // Samples only during the drag, so the last direction before letting go is
                   // kept; afterwards the joystick reads zero.
                   if (joystick->IsDragging()) steered = joystick->Direction();
                 }),
            0);
  EXPECT_NEAR(steered.x, 0.5f, 1e-3f);
  EXPECT_NEAR(steered.y, 0.5f, 1e-3f);
  // The drag began away from the button, so it adds no click.
  EXPECT_EQ(clicks, 1);
  // Runs one more frame after the script's end, so the release has taken effect before the
  // joystick is read.
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(joystick->IsDragging());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

}  // namespace
