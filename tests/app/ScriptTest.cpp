#include "app/headless/Script.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(steps[3].key, engine::Key::Space);
  EXPECT_EQ(steps[5].name, "Go");
  EXPECT_EQ(steps[6].axes, glm::vec2(0.5f, -2.0f));
  EXPECT_EQ(steps[8].position, 9u);
}

TEST(ScriptParse, ErrorsGiveThePosition) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"{}", "s.json: a script is a JSON list of actions"}, Case{"[", "s.json: not valid JSON"},
                        Case{R"([{"wait": 1}, {"jump": 2}])", "s.json: step 2: unknown action \"jump\""},
                        Case{R"([{"press": "hyper"}])", "s.json: step 1: unknown key \"hyper\""},
                        Case{R"([{"wait": -1}])", "s.json: step 1: \"wait\" takes seconds >= 0"},
                        Case{R"([{"wait": 1, "press": "a"}])", "s.json: step 1: each action is an object with one key"},
                        Case{R"([{"joystick": [1]}])", "s.json: step 1: \"joystick\" takes two numbers"}}) {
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
  ASSERT_TRUE(app::ParseScript(R"([{"wait": 0.5}, {"click": "Go"}, {"tap": "space"}, {"joystick": [1, 0]},
                                    {"click": "Missing"}])",
                               "s.json", steps)
                  .ok());
  app::ScriptPlayer player(std::move(steps));
  bool spaceSeen = false;
  double clickTime = -1;
  while (!player.Finished()) {
    player.BeforeFrame(world);
    world.Step(1.0f / 60.0f);
    if (clicks == 1 && clickTime < 0) clickTime = world.GetTime().time;
    spaceSeen |= world.GetInput().GetKeyDown(engine::Key::Space);
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(clickTime, 0.5 + 1.0 / 60.0, 1e-4);
  EXPECT_TRUE(spaceSeen);
  EXPECT_FALSE(world.GetInput().GetKey(engine::Key::Space)) << "a tap releases on the next frame";
  EXPECT_EQ(world.GetInput().Joystick(), glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(player.Failures(), 1);
  EXPECT_TRUE(Log().Contains("script step 5: no active button named \"Missing\""));
}

}  // namespace
