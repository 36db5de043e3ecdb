// The layout check itself, on small canvases whose faults are known.
#include "tests/support/LayoutCheck.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/PopupFrame.h"
#include "scenes/UiFactory.h"

namespace {

// One canvas to build and the outcome expected of it. The default for `wholes` lets a case leave
// it out when no elements are to be treated as one piece.
struct Case {
  const char* what;
  std::function<void(engine::World&, engine::Object& canvas)> build;
  std::vector<std::string> faultsMention;  ///< empty: the layout is clean
  std::vector<std::string> wholes = {};
};

// Adds an opaque panel, so its alpha is above the check's visibility threshold. The name matters,
// as the fault messages quote it and the cases search for it.
engine::Object& Box(engine::World& w, engine::Object& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position = glm::vec2(0.0f)) {
  engine::Object& o = scenes::MakePanel(w, parent, name, {1, 1, 1, 1}, false);
  o.GetComponent<engine::UiRect>()->Place(anchor, size, position);
  return o;
}

class LayoutCheckTest : public ::testing::TestWithParam<Case> {};

// Builds the case's canvas in a fresh world, lays it out at 1280x720 and compares the faults with
// what the case expects.
TEST_P(LayoutCheckTest, FindsWhatAPlayerWouldSee) {
  engine::World world;
  engine::Object& canvas = scenes::MakeCanvas(world, "Canvas");
  GetParam().build(world, canvas);
  engine::UiLayout layout;
  engine::BuildUiLayout(world, {1280, 720}, layout);
  // Tolerance and minimum alpha keep their defaults, 2 px and 0.05, and the cases' numbers rely on
  // them.
  const auto faults = testing_support::LayoutFaults(layout, {.wholes = GetParam().wholes});
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  if (GetParam().faultsMention.empty()) {
    EXPECT_TRUE(faults.empty()) << all;
    return;
  }
  EXPECT_FALSE(faults.empty());
  // The words are sought in all faults joined together, so they may come from different lines, and
  // further faults do not fail the case.
  for (const std::string& word : GetParam().faultsMention) EXPECT_NE(all.find(word), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCheckTest,
    ::testing::Values(
        Case{"apart",
             [](engine::World& w, engine::Object& c) {
               Box(w, c, "A", {0.25f, 0.5f}, {200, 100});
               Box(w, c, "B", {0.75f, 0.5f}, {200, 100});
             },
             {}},
        Case{"overlapping siblings",
             [](engine::World& w, engine::Object& c) {
               Box(w, c, "A", {0.5f, 0.5f}, {200, 100});
               // A spans x 540 to 740 and B, moved by 150, spans 690 to 890: 50 px shared across
               // the full height of 100.
               Box(w, c, "B", {0.5f, 0.5f}, {200, 100}, {150, 0});
             },
             {"\"A\"", "\"B\"", "overlap by 50x100"}},
        Case{"a child inside its parent",
             [](engine::World& w, engine::Object& c) {
               engine::Object& a = Box(w, c, "A", {0.5f, 0.5f}, {400, 200});
               // B lies wholly on A, but the check skips pairs where one is an ancestor of the
               // other.
               Box(w, a, "B", {0.5f, 0.5f}, {100, 50});
             },
             {}},
        Case{"past the right edge",
             [](engine::World& w, engine::Object& c) {
               // The box is not in a scroll view, so its whole extent is held against the screen,
               // and the 150 px push far exceeds the tolerance.
               Box(w, c, "Wide", {1.0f, 0.5f}, {200, 100}, {150, 0});
             },
             {"\"Wide\"", "cut off"}},
        Case{"a popup over its dimmer and over the hud below",
             [](engine::World& w, engine::Object& c) {
               Box(w, c, "Hud", {0.5f, 0.5f}, {200, 100});
               // The popup's full-screen dimmer starts a new layer, so the panel is not compared
               // with the Hud drawn before it.
               engine::MakePopupFrame(w, c, "Popup", {600, 400});
             },
             {}},
        Case{"two buttons on a popup",
             [](engine::World& w, engine::Object& c) {
               engine::Object& panel = *engine::MakePopupFrame(w, c, "Popup", {600, 400}).panel;
               scenes::MakeButton(w, panel, "Yes", "Yes", {0.5f, 0.5f}, {300, 90});
               // Moved by 60 while 90 high, this button shares a 30 px strip with the first. Both
               // lie over the dimmer in one layer, and neither is the other's parent.
               scenes::MakeButton(w, panel, "No", "No", {0.5f, 0.5f}, {300, 90}, {0, 60});
             },
             {"\"Yes", "\"No"}},
        Case{"a short text in a wide rectangle beside a box",
             [](engine::World& w, engine::Object& c) {
               // Two characters at 0.52 * 30 px measure about 31 px, while the box starts 90 px
               // from the middle. Judged by its 800 px rectangle, the label would cover the box.
               scenes::MakeLabel(w, c, "Short", "Hi", {0.5f, 0.5f}, {800, 60}, 30.0f);
               Box(w, c, "Beside", {0.5f, 0.5f}, {60, 60}, {120, 0});
             },
             {}},
        Case{"a long text running into a box",
             [](engine::World& w, engine::Object& c) {
               // Thirty characters at 15.6 px make 468 px, so the centred text reaches 234 px from
               // the middle and runs over the box, which spans 90 to 150.
               scenes::MakeLabel(w, c, "Long", "A sentence that fills the line", {0.5f, 0.5f}, {800, 60}, 30.0f);
               Box(w, c, "Beside", {0.5f, 0.5f}, {60, 60}, {120, 0});
             },
             {"\"Long\"", "\"Beside\""}},
        Case{"a dial drawn as one piece",
             [](engine::World& w, engine::Object& c) {
               engine::Object& dial = w.CreateObject("Dial", &c.GetTransform());
               dial.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {300, 300});
               // The wedges are siblings with the same rectangle, a certain fault if "Dial" were
               // not listed in `wholes`.
               Box(w, dial, "Wedge0", {0.5f, 0.5f}, {300, 300});
               Box(w, dial, "Wedge1", {0.5f, 0.5f}, {300, 300});
             },
             {},
             {"Dial"}},
        // Turned by 45 degrees, a 300 px square's corners reach 212 px from its middle; the pie
        // drawn in it only 150.
        Case{"a turned pie beside a box",
             [](engine::World& w, engine::Object& c) {
               engine::Object& pie = Box(w, c, "Pie", {0.5f, 0.5f}, {300, 300});
               auto& image = *pie.GetComponent<engine::Image>();
               image.fillMethod = engine::FillMethod::Radial;
               image.fillAmount = 0.25f;
               pie.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
               // The box begins 160 px from the middle: clear of the pie's 150, but within the 212
               // that the turned square's corners reach.
               Box(w, c, "Beside", {0.5f, 0.5f}, {40, 40}, {180, 0});
             },
             {}},
        Case{"a turned pie over a box",
             [](engine::World& w, engine::Object& c) {
               engine::Object& pie = Box(w, c, "Pie", {0.5f, 0.5f}, {300, 300});
               pie.GetComponent<engine::Image>()->fillMethod = engine::FillMethod::Radial;
               pie.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
               // This box begins 120 px from the middle, inside the pie's reach of 150, so using
               // the wedge's box must not hide a real overlap.
               Box(w, c, "Under", {0.5f, 0.5f}, {40, 40}, {140, 0});
             },
             {"\"Pie\"", "\"Under\""}},
        Case{"a clear box is not seen",
             [](engine::World& w, engine::Object& c) {
               Box(w, c, "A", {0.5f, 0.5f}, {200, 100});
               // Alpha 0 is below the minimum of 0.05, so the box is dropped before comparison
               // although it covers A exactly.
               Box(w, c, "Clear", {0.5f, 0.5f}, {200, 100}).GetComponent<engine::Image>()->color.w = 0.0f;
             },
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // Test name suffixes may not contain spaces, so only letters and digits are kept: "past the
      // right edge" becomes "pasttherightedge". The results must stay unique across the cases.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
