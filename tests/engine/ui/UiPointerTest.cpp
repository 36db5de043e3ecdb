// Clicking buttons and scrolling with the pointer on the laid-out interface.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

#include <vector>

namespace apptest {
namespace {

// Drives UiPointer by hand with presses, moves, releases and wheel turns over a laid-out canvas,
// and checks clicks, scroll positions and drag deltas. A press picks what is held; the release
// clicks it only if it is still held and under the pointer. Calling Layout() rebuilds the snapshot
// from the world, while passing layout reuses the last one, so a test must call it after changes
// that picking has to see. Scroll tests add a view whose position moves with the drag, and the
// last test records the drags sent to a handler above the pressed element.
const glm::vec2 kScreen(1280.0f, 720.0f);

class UiPointerTest : public ::testing::Test {
 protected:
  UiPointerTest() {
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>().Stretch();
  }
  // The buttons all add to one counter, so clicks also shows a click that went to the wrong
  // button. They share a name too and are told apart by address.
  engine::Button& MakeButton(engine::Object& parent, glm::vec2 anchor, glm::vec2 pos = glm::vec2(0.0f)) {
    engine::Object& o = world.CreateObject("Button", &parent.GetTransform());
    o.AddComponent<engine::UiRect>().Place(anchor, {200, 80}, pos);
    o.AddComponent<engine::Image>();
    auto& b = o.AddComponent<engine::Button>();
    b.OnClick.Add([this] { ++clicks; });
    return b;
  }
  const engine::UiLayout& Layout() {
    engine::BuildUiLayout(world, kScreen, layout);
    return layout;
  }

  engine::World world;
  engine::Object* canvas = nullptr;
  engine::UiLayout layout;
  engine::UiPointer pointer;
  int clicks = 0;
};

TEST_F(UiPointerTest, PressAndReleaseOnTheSameButtonClicksIt) {
  auto& b = MakeButton(*canvas, {0.5f, 0.5f});
  EXPECT_TRUE(pointer.Press(Layout(), {640, 360}));
  EXPECT_EQ(pointer.Held(), &b);
  // The release is 10 pixels away from the press each way but still on the button, which spans 540
  // to 740 by 320 to 400.
  EXPECT_TRUE(pointer.Release(layout, {650, 370}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pointer.Held(), nullptr);
}

TEST_F(UiPointerTest, WhatIsNotAClickClicksNothing) {
  auto& b = MakeButton(*canvas, {0.5f, 0.5f});
  // Spans 576 to 656 vertically, so the case released at (640, 648) ends on a button that could be
  // clicked, though not the one pressed.
  MakeButton(*canvas, {0.5f, 0.9f});
  struct Case {
    const char* what;
    glm::vec2 press, release;
  };
  const Case cases[] = {
      {"released off the button", {640, 360}, {100, 100}},
      {"released on another button", {640, 360}, {640, 648}},
      {"pressed off, released on", {100, 100}, {640, 360}},
  };
  for (const Case& c : cases) {
    pointer.Press(Layout(), c.press);
    EXPECT_FALSE(pointer.Release(layout, c.release)) << c.what;
  }
  EXPECT_EQ(clicks, 0);
  b.interactable = false;
  pointer.Press(Layout(), {640, 360});
  EXPECT_FALSE(pointer.Release(layout, {640, 360})) << "not interactable";
  // The release before this one ended the press, so nothing is held any more.
  EXPECT_FALSE(pointer.Release(layout, {640, 360})) << "a release without a press";
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, AButtonDestroyedWhileHeldIsNotClicked) {
  auto& b = MakeButton(*canvas, {0.5f, 0.5f});
  pointer.Press(Layout(), {640, 360});
  // Held() must turn null at once, with no frame run in between. The release gets a fresh layout
  // because the last one was built while the button was there.
  world.Destroy(b.GetObject());
  EXPECT_EQ(pointer.Held(), nullptr);
  EXPECT_FALSE(pointer.Release(Layout(), {640, 360}));
  EXPECT_EQ(clicks, 0);
}

class UiPointerScrollTest : public UiPointerTest {
 protected:
  UiPointerScrollTest() {
    view = &world.CreateObject("View", &canvas->GetTransform());
    view->AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {400, 400});
    scroll = &view->AddComponent<engine::ScrollView>();
    scroll->contentHeight = 1200.0f;  // 800 to travel
    // Starts halfway, 400 of the 800 units down, so there is room to scroll both ways.
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Lies 400 down the content, so at the halfway position it spans 160 to 240 on screen and a
    // press at y 200 hits its middle.
    rowButton = &MakeButton(*view, {0.5f, 0.0f}, {0, 400});
  }
  engine::Object* view = nullptr;
  engine::ScrollView* scroll = nullptr;
  engine::Button* rowButton = nullptr;
};

TEST_F(UiPointerScrollTest, DraggingScrollsAndCancelsTheButtonUnderThePress) {
  // At one half, the content's y 400 is at the viewport's top edge (360 - 200).
  ASSERT_TRUE(pointer.Press(Layout(), {640, 200}));
  EXPECT_EQ(pointer.Held(), rowButton);
  pointer.Move(layout, {640, 205});
  EXPECT_EQ(pointer.Held(), rowButton) << "a small wobble is still a press";
  pointer.Move(layout, {640, 280});
  EXPECT_EQ(pointer.Held(), nullptr);
  // Dragging down raises the position towards the top. All 80 pixels since the press count, the
  // first 5 included: 0.5 + 0.1 = 0.6.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f + 80.0f / 800.0f, 1e-5f);
  // The button moved 80 down with the content and is under the pointer again, but the drag has
  // already let go of it.
  EXPECT_FALSE(pointer.Release(Layout(), {640, 280}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerScrollTest, TheWheelScrollsWithinTheEnds) {
  pointer.Wheel(Layout(), {640, 360}, 1.0f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f + engine::UiPointer::kWheelStep / 800.0f, 1e-5f);
  // Far more than the travel, so the position stops at 0 instead of going negative.
  pointer.Wheel(layout, {640, 360}, -100.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  pointer.Wheel(layout, {50, 50}, 5.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "not over the view";
  // 100 units of content in a 400 view leave no travel, so the wheel has nothing to divide its
  // step by and the position must stay put.
  scroll->contentHeight = 100.0f;
  pointer.Wheel(Layout(), {640, 360}, 5.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "content shorter than the view";
}

TEST_F(UiPointerScrollTest, ScrollingWorksOnAScaledScreen) {
  engine::UiLayout small;
  engine::BuildUiLayout(world, kScreen * 0.5f, small);
  pointer.Press(small, {320, 180});
  // A pixel move is divided by the layout's scale before it is set against the 800 of travel: 40 /
  // 0.5 = 80, a tenth.
  pointer.Move(small, {320, 220});  // 40 pixels are 80 layout units at half size
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f + 80.0f / 800.0f, 1e-5f);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Records the drags that reach its element.
class DragRecorder : public engine::Component, public engine::DragHandler {
 public:
  // Keeps each delta in order, so a test can check how many drags came as well as their size.
  void OnDrag(const glm::vec2& delta) override { drags.push_back(delta); }
  std::vector<glm::vec2> drags;
};

// A press that began on an element sends each move to the drag handlers on it or above it;
// a press that began elsewhere sends nothing there.
TEST_F(UiPointerTest, DragsReachTheHandlersOfThePressedElement) {
  engine::Object& panel = world.CreateObject("Panel", &canvas->GetTransform());
  panel.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {400, 300});
  // The handler sits on the parent, which has no image. The press lands on Face and must find its
  // way up to it.
  auto& recorder = panel.AddComponent<DragRecorder>();
  engine::Object& face = world.CreateObject("Face", &panel.GetTransform());
  face.AddComponent<engine::UiRect>().Stretch();
  face.AddComponent<engine::Image>().raycastTarget = true;

  ASSERT_TRUE(pointer.Press(Layout(), {640, 360}));
  pointer.Move(layout, {660, 360});
  pointer.Move(layout, {660, 360});  // no movement, no drag
  pointer.Move(layout, {660, 350});
  pointer.Release(layout, {660, 350});
  // Each delta is measured from the previous position, not from the press: the last move gives (0,
  // -10) and not (20, -10).
  EXPECT_EQ(recorder.drags, (std::vector<glm::vec2>{{20, 0}, {0, -10}}));

  // Both this point and the one moved to lie outside Panel, which spans 440 to 840 by 210 to 510.
  pointer.Press(layout, {50, 50});
  pointer.Move(layout, {300, 300});
  pointer.Release(layout, {300, 300});
  EXPECT_EQ(recorder.drags.size(), 2u);
}

}  // namespace
}  // namespace apptest
