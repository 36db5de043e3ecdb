// The user interface laid out for drawing and picking: rectangles, order, fading,
// transforms on interface objects, scrolling and clipping, and what catches the pointer.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"

namespace enginetest {
namespace {

using engine::UiItemKind;

// Builds worlds of canvases, images, labels and scroll views, turns them into a flat list of items
// with BuildUiLayout, and checks that list and the picks made from it. The order of the items is
// the drawing order, so tests compare indices to see what lies on top. The layout is a snapshot:
// after a change to the world, Layout must run again before an item or a pick shows it. Positions
// are in screen pixels with y growing downward, while transforms on interface objects move upward
// with positive y.
const glm::vec2 kScreen(1280.0f, 720.0f);

class UiLayoutTest : public ::testing::Test {
 protected:
  // Canvases with equal order are drawn in the order they were created, so the order of calls
  // matters to tests that leave it at 0.
  engine::Object& Canvas(const std::string& name, int order = 0) {
    engine::Object& o = world.CreateObject(name);
    o.AddComponent<engine::Canvas>().sortOrder = order;
    o.AddComponent<engine::UiRect>().Stretch();
    return o;
  }
  // The pivot sits at the anchor, so anchor {1, 0} puts the box's top-right corner on its
  // parent's. The offset pos is added to that, with positive y going down.
  engine::Object& Box(engine::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 pos = glm::vec2(0.0f), glm::vec4 color = glm::vec4(1.0f)) {
    engine::Object& o = world.CreateObject(name, &parent.GetTransform());
    o.AddComponent<engine::UiRect>().Place(anchor, size, pos);
    o.AddComponent<engine::Image>().color = color;
    return o;
  }
  // Gives null when the object has no item of that kind, which tests use to show that something is
  // not drawn. The pointer leads into layout.items, so fetch it again after each Layout call.
  const engine::UiItem* ItemOf(const engine::Object& o, UiItemKind kind = UiItemKind::Image) const {
    for (const auto& item : layout.items)
      if (item.object == &o && item.kind == kind) return &item;
    return nullptr;
  }
  // Matches an object's first item of whatever kind. An object with no item gives items.size(),
  // one past the last index.
  std::size_t IndexOf(const engine::Object& o) const {
    for (std::size_t i = 0; i < layout.items.size(); ++i)
      if (layout.items[i].object == &o) return i;
    return layout.items.size();
  }
  void Layout(glm::vec2 screen = kScreen) { engine::BuildUiLayout(world, screen, layout); }

  engine::World world;
  engine::UiLayout layout;
};

TEST_F(UiLayoutTest, RectanglesAreTheModelsResolvedRectanglesAtTheReferenceSize) {
  engine::Object& c = Canvas("C");
  engine::Object& panel = Box(c, "Panel", {0.5f, 0.5f}, {400, 300}, {10, 20});
  // Panel spans (450, 230) to (850, 530), so Corner, held by its top-right, spans (800, 230) to
  // (850, 270).
  engine::Object& corner = Box(panel, "Corner", {1.0f, 0.0f}, {50, 40});
  Layout();
  const auto* item = ItemOf(corner);
  ASSERT_NE(item, nullptr);
  const engine::ScreenRect expected = corner.GetComponent<engine::UiRect>()->Resolve(kScreen);
  EXPECT_EQ(item->bounds.min, expected.min);
  EXPECT_EQ(item->bounds.max, expected.max);
  EXPECT_TRUE(item->axisAligned);
  // Half the size comes off the screen's centre and then the offset is added: (450, 230).
  EXPECT_EQ(ItemOf(panel)->bounds.min, glm::vec2(640 - 200 + 10, 360 - 150 + 20));
}

TEST_F(UiLayoutTest, ScalesToFitOtherScreens) {
  engine::Object& c = Canvas("C");
  engine::Object& b = Box(c, "B", {0.0f, 0.0f}, {100, 50}, {20, 10});
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // The smaller of the width and height ratios wins. At 1280 x 1440 the ratios are 1 and 2, so the
  // scale is 1 and the interface still fits the width.
  for (const Case& k : {Case{{640, 360}, 0.5f}, Case{{2560, 1440}, 2.0f}, Case{{1280, 1440}, 1.0f}}) {
    Layout(k.screen);
    EXPECT_FLOAT_EQ(layout.scale, k.scale);
    const auto* item = ItemOf(b);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->bounds.min, glm::vec2(20, 10) * k.scale);
    EXPECT_EQ(item->bounds.max, glm::vec2(120, 60) * k.scale);
  }
}

TEST_F(UiLayoutTest, CanvasesDrawBySortOrderThenLoadOrderParentsBeforeChildren) {
  // The canvas that draws last is created first, so creation order alone could not give the
  // expected B, BChild, C, A.
  engine::Object& top = Canvas("Top", 10);
  engine::Object& low = Canvas("Low", 0);
  engine::Object& alsoLow = Canvas("AlsoLow", 0);
  engine::Object& a = Box(top, "A", {0.5f, 0.5f}, {10, 10});
  engine::Object& b = Box(low, "B", {0.5f, 0.5f}, {10, 10});
  engine::Object& bChild = Box(b, "BChild", {0.5f, 0.5f}, {10, 10});
  engine::Object& c = Box(alsoLow, "C", {0.5f, 0.5f}, {10, 10});
  engine::Object& hidden = Box(alsoLow, "Hidden", {0.5f, 0.5f}, {10, 10});
  hidden.SetActive(false);
  Layout();
  EXPECT_LT(IndexOf(b), IndexOf(bChild));
  EXPECT_LT(IndexOf(bChild), IndexOf(c));
  EXPECT_LT(IndexOf(c), IndexOf(a));
  EXPECT_EQ(ItemOf(hidden), nullptr);
  // Disabling the Canvas component is enough to drop its children's items, although their objects
  // stay active.
  alsoLow.GetComponent<engine::Canvas>()->SetEnabled(false);
  Layout();
  EXPECT_EQ(ItemOf(c), nullptr);
}

TEST_F(UiLayoutTest, FadeGroupsMultiplyAlphaAndCanLetThePointerThrough) {
  engine::Object& c = Canvas("C");
  // The image's own alpha of 0.5 times the group's 0.5 gives 0.25, so a group fades its own object
  // too. Inner starts at 1 and comes out at 0.5.
  engine::Object& group = Box(c, "Group", {0.5f, 0.5f}, {400, 400}, {0, 0}, {1, 1, 1, 0.5f});
  auto& fade = group.AddComponent<engine::FadeGroup>();
  fade.alpha = 0.5f;
  engine::Object& inner = Box(group, "Inner", {0.5f, 0.5f}, {100, 100});
  inner.GetComponent<engine::Image>()->raycastTarget = true;
  Layout();
  EXPECT_FLOAT_EQ(ItemOf(group)->color.w, 0.25f);
  EXPECT_FLOAT_EQ(ItemOf(inner)->color.w, 0.5f);
  EXPECT_EQ(engine::PickUi(layout, {640, 360}).item->object, &inner);

  // Inner is still marked as a target, but a group that does not block takes everything below it
  // out of picking.
  fade.blocksRaycasts = false;
  Layout();
  EXPECT_FALSE(engine::PickUi(layout, {640, 360}).overUi);
  fade.blocksRaycasts = true;
  fade.alpha = 0.0f;
  Layout();
  EXPECT_EQ(engine::PickUi(layout, {640, 360}).item->object, &inner)
      << "a target faded out still catches the pointer: alpha does not decide";
}

// What catches the pointer: button faces and marked elements, whatever their alpha; plain
// images, labels and sliders let it through, however opaque.
TEST_F(UiLayoutTest, PointerTargetsAreMarkedNotSeen) {
  struct Case {
    const char* what;
    float alpha;
    bool button;
    bool marked;
    bool catches;
  };
  const Case cases[] = {
      {"a clear button face", 0.0f, true, false, true},
      {"an opaque button face", 1.0f, true, false, true},
      {"a clear marked image (a full-screen tap area)", 0.0f, false, true, true},
      {"an opaque decorative image", 1.0f, false, false, false},
      {"a clear decorative image", 0.0f, false, false, false},
  };
  for (const Case& k : cases) {
    // A world for each case, since all the cases put their element under the same point and would
    // cover one another.
    engine::World w;
    engine::Object& c = w.CreateObject("C");
    c.AddComponent<engine::Canvas>();
    c.AddComponent<engine::UiRect>().Stretch();
    engine::Object& o = w.CreateObject("O", &c.GetTransform());
    o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {200, 100});
    auto& image = o.AddComponent<engine::Image>();
    image.color.w = k.alpha;
    image.raycastTarget = k.marked;
    // The button cases leave raycastTarget false, so it is the Button component that makes the
    // image catch the pointer.
    if (k.button) o.AddComponent<engine::Button>();
    engine::UiLayout l;
    engine::BuildUiLayout(w, kScreen, l);
    EXPECT_EQ(engine::PickUi(l, {640, 360}).overUi, k.catches) << k.what;
  }

  engine::Object& canvas = Canvas("Labels");
  engine::Label& plain = world.CreateObject("Plain", &canvas.GetTransform()).AddComponent<engine::Label>("hello");
  plain.GetObject().AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {200, 100});
  engine::Object& bar = world.CreateObject("Bar", &canvas.GetTransform());
  // The anchor is at y 144 and the pivot takes off 0.2 x 30 = 6, so the bar spans 138 to 168 and
  // the picks at y 144 fall on it.
  bar.AddComponent<engine::UiRect>().Place({0.5f, 0.2f}, {200, 30});
  auto& slider = bar.AddComponent<engine::Slider>();
  Layout();
  EXPECT_FALSE(engine::PickUi(layout, {640, 360}).overUi) << "a plain label";
  EXPECT_FALSE(engine::PickUi(layout, {640, 144}).overUi) << "a plain slider";
  plain.raycastTarget = true;
  // Made clear in the same step as it is marked, so the pick below can only come from the mark.
  plain.color.w = 0.0f;
  slider.raycastTarget = true;
  Layout();
  EXPECT_EQ(engine::PickUi(layout, {640, 360}).item->object, &plain.GetObject()) << "a marked, clear label";
  EXPECT_TRUE(engine::PickUi(layout, {640, 144}).overUi) << "a marked slider";
}

TEST_F(UiLayoutTest, TransformsMoveTurnAndScaleAboutThePivot) {
  engine::Object& c = Canvas("C");
  engine::Object& text = Box(c, "Text", {0.5f, 0.5f}, {100, 40});
  text.GetTransform().SetLocalPosition({0, 40, 0});  // up is up
  Layout();
  // At rest the top edge is 360 - 20 = 340. Moving 40 up takes 40 off, because screen y grows
  // downward.
  EXPECT_EQ(ItemOf(text)->bounds.min, glm::vec2(590, 340 - 40));

  text.GetTransform().SetLocalPosition(glm::vec3(0.0f));
  // The position is put back first so that only the scale acts: 100 x 40 becomes 200 x 80 about
  // (640, 360), which is 540 to 740 by 320 to 400.
  text.GetTransform().SetLocalScale({2, 2, 1});
  engine::Object& child = Box(text, "Child", {0.0f, 0.0f}, {10, 10});
  Layout();
  EXPECT_EQ(ItemOf(text)->bounds.min, glm::vec2(540, 320));
  EXPECT_EQ(ItemOf(text)->bounds.max, glm::vec2(740, 400));
  // The child takes on its parent's scale: its 10 x 10 box at the parent's top-left corner is
  // drawn 20 x 20.
  EXPECT_FLOAT_EQ(ItemOf(child)->scale, 2.0f);
  EXPECT_EQ(ItemOf(child)->bounds.min, glm::vec2(540, 320));
  EXPECT_EQ(ItemOf(child)->bounds.max, glm::vec2(560, 340));

  text.GetTransform().SetLocalScale(glm::vec3(1.0f));
  // A quarter turn swaps the extents to 40 x 100. The top-left corner, 50 left of and 20 above the
  // pivot, goes to 20 left and 50 below it: (620, 410).
  text.GetTransform().SetLocalEulerAngles({0, 0, 90});
  Layout();
  const auto* turned = ItemOf(text);
  EXPECT_FALSE(turned->axisAligned);
  EXPECT_NEAR(turned->bounds.Size().x, 40.0f, 1e-3f);
  EXPECT_NEAR(turned->bounds.Size().y, 100.0f, 1e-3f);
  // Counter-clockwise: the top-left corner swings down to the bottom-left.
  EXPECT_NEAR(turned->quad[0].x, 620.0f, 1e-3f);
  EXPECT_NEAR(turned->quad[0].y, 410.0f, 1e-3f);
  text.GetComponent<engine::Image>()->raycastTarget = true;
  // The mark was set after the last layout, so a new one is needed before picking can see it.
  Layout();
  // 40 below the centre is inside only once the box is turned, and 40 to the right only before.
  // The two picks together show that the turned shape is tested.
  EXPECT_TRUE(engine::PickUi(layout, {640, 400}).overUi);
  EXPECT_FALSE(engine::PickUi(layout, {680, 360}).overUi);
}

TEST_F(UiLayoutTest, ScrollViewsShiftAndClipTheirContent) {
  engine::Object& c = Canvas("C");
  // Held by its top middle at y 100, the view spans 440 to 840 by 100 to 400, which is also the
  // clip its rows get.
  engine::Object& view = Box(c, "View", {0.5f, 0.0f}, {400, 300}, {0, 100});
  auto& scroll = view.AddComponent<engine::ScrollView>();
  scroll.contentHeight = 1300.0f;  // 1000 to travel
  // Row lies at 150 to 250 on screen. Deep starts 1050 down the content, at 1150 to 1250, far past
  // the viewport's bottom at 400.
  engine::Object& row = Box(view, "Row", {0.5f, 0.0f}, {400, 100}, {0, 50});
  engine::Object& deep = Box(view, "Deep", {0.5f, 0.0f}, {400, 100}, {0, 1050});
  for (engine::Object* o : {&row, &deep}) o->GetComponent<engine::Image>()->raycastTarget = true;
  Layout();
  // The view's image was never marked as a target; the ScrollView on the same object makes it
  // catch the pointer.
  EXPECT_TRUE(ItemOf(view)->catchesPointer) << "a scroll view's own image takes the drags";
  EXPECT_EQ(ItemOf(row)->bounds.min.y, 150.0f);
  EXPECT_EQ(ItemOf(row)->clip.min, glm::vec2(440, 100));
  EXPECT_EQ(ItemOf(row)->clip.max, glm::vec2(840, 400));
  EXPECT_EQ(ItemOf(row)->scroll, &scroll);
  EXPECT_EQ(engine::PickUi(layout, {640, 180}).item->object, &row);
  // The point is inside Deep's own rectangle, so only the clip keeps Deep from being picked.
  EXPECT_EQ(engine::PickUi(layout, {640, 1200}).item, nullptr) << "below the viewport";

  // 0 is the bottom end, so the content moves up by the full 1000: Row goes to -850 and Deep
  // arrives at 150, where Row was.
  scroll.SetVerticalNormalizedPosition(0.0f);
  Layout();
  EXPECT_EQ(ItemOf(row)->bounds.min.y, 150.0f - 1000.0f);
  EXPECT_EQ(ItemOf(deep)->bounds.min.y, 150.0f);
  EXPECT_EQ(engine::PickUi(layout, {640, 200}).item->object, &deep);
  EXPECT_EQ(engine::ScrollViewAt(layout, {640, 200}), &scroll);
  EXPECT_EQ(engine::ScrollViewAt(layout, {100, 200}), nullptr);
}

TEST_F(UiLayoutTest, PickingFindsTheTopmostButtonThroughItsParts) {
  engine::Object& c = Canvas("C");
  engine::Object& clear = Box(c, "ClearOverlay", {0.5f, 0.5f}, {1280, 720}, {0, 0}, {0, 0, 0, 0});
  engine::Object& button = Box(c, "Button", {0.5f, 0.5f}, {300, 100});
  auto& b = button.AddComponent<engine::Button>();
  engine::Object& caption = world.CreateObject("Caption", &button.GetTransform());
  caption.AddComponent<engine::UiRect>().Stretch();
  caption.AddComponent<engine::Label>("Go");
  engine::Object& title = world.CreateObject("Title", &c.GetTransform());
  title.AddComponent<engine::UiRect>().Place({0.5f, 0.1f}, {300, 60});
  title.AddComponent<engine::Label>("Level 1");
  engine::Object& bare = world.CreateObject("Bare", &c.GetTransform());
  // No image at all, only a rectangle and a Button. It spans 120 to 200 by 576 to 656, and the
  // pick at (128, 648) below still finds it.
  bare.AddComponent<engine::UiRect>().Place({0.1f, 0.9f}, {80, 80});
  auto& bareButton = bare.AddComponent<engine::Button>();
  Layout();

  EXPECT_EQ(ItemOf(clear), nullptr) << "clear and no target: nothing to draw or pick";
  const engine::UiPick onCaption = engine::PickUi(layout, {640, 360});
  EXPECT_EQ(onCaption.button, &b);
  EXPECT_EQ(onCaption.item->object, &button) << "the caption lets the press through to the face";
  ASSERT_NE(ItemOf(caption, UiItemKind::Label), nullptr);
  EXPECT_TRUE(ItemOf(button)->isButtonFace);
  EXPECT_FALSE(engine::PickUi(layout, {640, 72}).overUi) << "a plain label lets the pointer through";
  EXPECT_EQ(engine::PickUi(layout, {128, 648}).button, &bareButton);
  // The third argument leaves the button out of the search. The caption over it and the clear
  // overlay beneath it catch nothing, so the pointer meets no interface.
  EXPECT_FALSE(engine::PickUi(layout, {640, 360}, &button).overUi);
}

TEST_F(UiLayoutTest, LabelsOutsideCanvasesFollowTheirObjectOnScreen) {
  engine::Object& cam = world.CreateObject("Camera");
  // The camera looks along +z, so the text at the origin is 10 units in front of it and projects
  // to the middle of the screen. The label at z -20 is 10 units behind and gets no item.
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>();
  engine::Object& text = world.CreateObject("ExpText");
  auto& label = text.AddComponent<engine::Label>("+2.0");
  label.fontSize = 30.0f;
  engine::Object& behind = world.CreateObject("Behind");
  behind.GetTransform().SetPosition({0, 0, -20});
  behind.AddComponent<engine::Label>("unseen");
  engine::Object& c = Canvas("C");
  Box(c, "B", {0.5f, 0.5f}, {10, 10});
  Layout();
  const auto* item = ItemOf(text, UiItemKind::WorldLabel);
  ASSERT_NE(item, nullptr);
  EXPECT_NEAR(item->bounds.Center().x, 640.0f, 1e-3f);
  EXPECT_NEAR(item->bounds.Center().y, 360.0f, 1e-3f);
  EXPECT_FLOAT_EQ(item->fontSize, 30.0f);
  EXPECT_FALSE(item->catchesPointer);
  EXPECT_EQ(ItemOf(behind, UiItemKind::WorldLabel), nullptr);
  // The canvas has a box at the same point, so being first in the list means the label is drawn
  // beneath it.
  EXPECT_EQ(IndexOf(text), 0u) << "canvases draw over the world's labels";
}

}  // namespace
}  // namespace enginetest
