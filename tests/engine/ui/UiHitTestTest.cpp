// Pressing what is drawn: where a hit-tested press lands and what stops it, and what counts
// as visible to the player.
#include "engine/ui/UiHitTest.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/PointerDriver.h"

namespace enginetest {
namespace {

// Lays out small canvases at 1280 x 720 and checks the status that a tap by name or a visibility
// query gives back, matching the error text as well as the outcome. HitScene holds the world, the
// layout and a click counter; its Tap and Visible rebuild the layout before they ask, so a test
// may change objects between two calls. Those queries press nothing. The last test goes through
// PointerDriver instead, where a press and a release reach the button and the click counter shows
// the result.
const glm::vec2 kScreen(1280.0f, 720.0f);

/// A canvas to lay controls on; a fresh one per case of a table.
struct HitScene {
  HitScene() {
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>().Stretch();
  }
  // Leaves the image's raycastTarget alone, so a box is decoration until the caller marks it or
  // adds a Button. Boxes made later under the same parent draw over earlier ones, which the
  // covering tests depend on.
  engine::Object& Box(engine::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec4 color = glm::vec4(1.0f)) {
    engine::Object& o = world.CreateObject(name, &parent.GetTransform());
    o.AddComponent<engine::UiRect>().Place(anchor, size);
    o.AddComponent<engine::Image>().color = color;
    return o;
  }
  // The click handler captures this scene, so the scene must stay where it is for as long as its
  // buttons can be clicked.
  engine::Button& ButtonBox(const std::string& name, glm::vec2 anchor, glm::vec4 color = glm::vec4(1.0f)) {
    auto& b = Box(canvas, name, anchor, {200, 80}, color).AddComponent<engine::Button>();
    b.OnClick.Add([this] { ++clicks; });
    return b;
  }
  engine::Label& Text(engine::Object& parent, const std::string& name, const std::string& text) {
    engine::Object& o = world.CreateObject(name, &parent.GetTransform());
    o.AddComponent<engine::UiRect>().Stretch();
    return o.AddComponent<engine::Label>(text);
  }
  // Finds where a press on the named object would land, without pressing, so clicks does not
  // change.
  engine::Status Tap(const std::string& name, glm::vec2* at = nullptr) {
    engine::BuildUiLayout(world, kScreen, layout);
    glm::vec2 p;
    engine::Status st = engine::TapPoint(world, layout, name, p);
    if (at) *at = p;
    return st;
  }
  engine::Status Visible(const std::string& name) {
    engine::BuildUiLayout(world, kScreen, layout);
    return engine::CheckVisible(world, layout, name);
  }

  engine::World world;
  // Initialised from world, so it must stay declared after it: members are built in declaration
  // order.
  engine::Object& canvas = world.CreateObject("Canvas");
  engine::UiLayout layout;
  int clicks = 0;
};

// Inherits the scene so that tests can call its helpers directly, while the table test makes
// separate HitScene objects of its own.
class UiHitTestTest : public ::testing::Test, public HitScene {};

TEST_F(UiHitTestTest, APressLandsOnTheCentreOfWhatIsDrawn) {
  ButtonBox("Go", {0.25f, 0.5f});
  glm::vec2 at;
  ASSERT_TRUE(Tap("Go", &at).ok());
  // The anchor is at x 320 and the pivot a quarter of the way along the 200 width, so the box
  // starts at 320 - 50 = 270 and its centre is 370. Vertically it spans 320 to 400.
  EXPECT_EQ(at, glm::vec2(370, 360)) << "the pivot sits at the anchor: 270..470";

  // A clear button under a fading text: the face takes the press whatever its alpha.
  auto& decline = ButtonBox("Decline", {0.75f, 0.5f}, {0, 0, 0, 0});
  Text(decline.GetObject(), "DeclineText", "No thanks").GetObject().AddComponent<engine::FadeGroup>().alpha = 0.0f;
  EXPECT_TRUE(Tap("Decline").ok());
}

TEST_F(UiHitTestTest, APressThatCannotReachItsTargetSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(HitScene&)> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"missing", [](HitScene&) {}, "no object is named \"Go\""},
      {"inactive",
       [](HitScene& t) {
         t.ButtonBox("Go", {0.5f, 0.5f}).GetObject().SetActive(false);
       },
       "\"Go\" is not active"},
      {"not interactable",
       [](HitScene& t) {
         t.ButtonBox("Go", {0.5f, 0.5f}).interactable = false;
       },
       "\"Go\" is not interactable"},
      {"a fade group switches interaction off",
       [](HitScene& t) {
         t.ButtonBox("Go", {0.5f, 0.5f});
         t.canvas.AddComponent<engine::FadeGroup>().interactable = false;
       },
       "\"Go\" is not interactable"},
      {"off screen",
       [](HitScene& t) {
         // Anchor 1.2 is y 864 and the pivot takes off 1.2 x 80 = 96, so the box spans 768 to 848,
         // wholly below the 720 screen.
         t.ButtonBox("Go", {0.5f, 1.2f});
       },
       "\"Go\" is off screen"},
      {"covered by a dimmer",
       [](HitScene& t) {
         t.ButtonBox("Go", {0.5f, 0.5f});
         // Made after Go, so it lies on top, and marked as a raycast target. Without the mark it
         // would be decoration and the press would pass through it.
         t.Box(t.canvas, "Dimmer", {0.5f, 0.5f}, {1280, 720}, {0, 0, 0, 0.5f})
             .GetComponent<engine::Image>()
             ->raycastTarget = true;
       },
       "\"Go\" is covered at (640, 360) by \"Dimmer\""},
      {"the pointer passes through its fade group",
       [](HitScene& t) {
         // The group sits on the button itself and leaves interactable alone, so this case fails
         // on catching the pointer and not on interaction.
         t.ButtonBox("Go", {0.5f, 0.5f}).GetObject().AddComponent<engine::FadeGroup>().blocksRaycasts = false;
       },
       "\"Go\" does not catch the pointer"},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps one case's "Go" and its settings out of the next.
    HitScene t;
    c.arrange(t);
    const engine::Status st = t.Tap("Go");
    ASSERT_FALSE(st.ok()) << c.what;
    EXPECT_NE(st.error().find(c.message), std::string::npos) << c.what << ": " << st.error();
  }
}

TEST_F(UiHitTestTest, ADecorativeOverlayDoesNotStopAPress) {
  ButtonBox("Go", {0.5f, 0.5f});
  // Glow and Caption are both drawn later than Go and lie over its centre, but neither is a
  // raycast target.
  Box(canvas, "Glow", {0.5f, 0.5f}, {1280, 720}, {1, 1, 1, 0.3f});
  Text(canvas, "Caption", "over everything");
  EXPECT_TRUE(Tap("Go").ok());
}

TEST_F(UiHitTestTest, VisibleMeansDrawnAtHalfAlphaOnScreenAndUncovered) {
  engine::Object& panel = Box(canvas, "Panel", {0.5f, 0.5f}, {400, 300}, {0.2f, 0.2f, 0.4f, 1.0f});
  engine::Label& text = Text(panel, "Title", "Hello");
  EXPECT_TRUE(Visible("Panel").ok()) << "its own child on top does not hide it";
  EXPECT_TRUE(Visible("Title").ok());

  auto& fade = panel.AddComponent<engine::FadeGroup>();
  // The label's own alpha of 1 times the group's 0.4 gives the 0.40 in the message, under the half
  // that counts as visible.
  fade.alpha = 0.4f;
  engine::Status st = Visible("Title");
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().find("\"Title\" draws at alpha 0.40"), std::string::npos) << st.error();
  fade.alpha = 1.0f;
  text.color.w = 0.6f;
  EXPECT_TRUE(Visible("Title").ok()) << "0.6 is enough";

  // Spans 590 to 690 by 310 to 410, over Title's centre. It is not a raycast target, yet it hides
  // the text: visibility goes by what is drawn, not by what catches the pointer.
  Box(canvas, "Cover", {0.5f, 0.5f}, {100, 100});
  st = Visible("Title");
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().find("covered at (640, 360) by \"Cover\""), std::string::npos) << st.error();
  EXPECT_FALSE(Visible("Missing").ok());
}

TEST_F(UiHitTestTest, AContainerThatDrawsNothingIsSeenThroughItsChildren) {
  // Has a rectangle but no image or label, so only its children can make it visible.
  engine::Object& group = world.CreateObject("Group", &canvas.GetTransform());
  group.AddComponent<engine::UiRect>().Stretch();
  engine::Object& dot = Box(group, "Dot", {0.5f, 0.5f}, {50, 50});
  EXPECT_TRUE(Visible("Group").ok()) << Visible("Group").error();
  // The message names the child that is too faint, not the group that was asked about.
  dot.GetComponent<engine::Image>()->color.w = 0.2f;
  engine::Status st = Visible("Group");
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().find("\"Dot\" draws at alpha 0.20"), std::string::npos) << st.error();
  // With its only child inactive the group has nothing left to judge, which is a different error
  // from a faint child.
  dot.SetActive(false);
  st = Visible("Group");
  ASSERT_FALSE(st.ok());
  EXPECT_NE(st.error().find("draws nothing"), std::string::npos) << st.error();
}

TEST_F(UiHitTestTest, TheDriverClicksOnReleaseAndFeedsTheMouse) {
  ButtonBox("Go", {0.5f, 0.5f});
  engine::PointerDriver pointer;
  ASSERT_TRUE(pointer.PressDrawn(world, "Go").ok());
  // The press is held through a whole frame, so the checks below read the mouse state while the
  // button is down.
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(world.GetInput().GetMouseButton(0));
  EXPECT_EQ(world.GetInput().MousePosition(), glm::vec2(640, 360));
  EXPECT_EQ(clicks, 0) << "a button clicks when the finger lifts";
  EXPECT_TRUE(pointer.Up(world, pointer.Position()));
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, lifted off it: no click, as with the mouse.
  ASSERT_TRUE(pointer.PressDrawn(world, "Go").ok());
  pointer.Move(world, {100, 100});
  // Up returns whether a click happened, so the count stays at the 1 from the first press.
  EXPECT_FALSE(pointer.Up(world, {100, 100}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace enginetest
