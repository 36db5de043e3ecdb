// World-space canvases: a rectangle in the scene projected through its camera for drawing and
// for the pointer, and nothing at all with no camera or behind it.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace enginetest {
namespace {

// Puts a 2 x 1 unit canvas in front of a camera at the origin and compares the laid-out items with
// a projection worked out separately in Expected. The tests move or turn the canvas object, and
// ItemOf lays the world out again on each call, so it sees the current transforms. They cover the
// projected rectangle and its scale, the quad of a turned canvas, the loss of the camera, and
// presses sent through PointerDriver at projected points.
const glm::vec2 kScreen(1280.0f, 720.0f);

class WorldCanvasTest : public ::testing::Test {
 protected:
  WorldCanvasTest() {
    // PointerDriver is handed only the world, so the world's input gets the same size that ItemOf
    // and Expected use.
    world.GetInput().SetScreenSize(kScreen);
    camObject = &world.CreateObject("Camera");
    camera = &camObject->AddComponent<engine::Camera>();  // at the origin, looking along +z
    canvasObject = &world.CreateObject("Tag");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::UiRect>().Stretch();
    canvas->mode = engine::Canvas::Mode::WorldSpace;
    canvas->worldSize = {200.0f, 100.0f};
    canvas->unitsPerPixel = 0.01f;  // 2 x 1 world units
    // A reference and not a plain pointer, so the canvas can tell when its camera has been
    // destroyed.
    canvas->worldCamera = engine::RefOf(camera);
    face = &world.CreateObject("Face", &canvasObject->GetTransform());
    face->AddComponent<engine::UiRect>().Stretch();
    face->AddComponent<engine::Image>();
  }
  // The pinhole picture of a point in front of the camera, worked out by hand.
  glm::vec2 Expected(const glm::vec3& p) const {
    // At depth z the view reaches z * t up and down from its axis, and aspect times that to each
    // side. This holds only for a camera at the origin looking along +z, and for p.z above 0.
    const float t = std::tan(glm::radians(camera->fieldOfView * 0.5f));
    const float aspect = kScreen.x / kScreen.y;
    // The offsets run from -1 to 1 across the view. A point on the axis, such as (0, 0, 10), gives
    // (640, 360), and y is subtracted because screen y grows downward.
    return {kScreen.x * 0.5f * (1.0f + p.x / (p.z * t * aspect)), kScreen.y * 0.5f * (1.0f - p.y / (p.z * t))};
  }
  // Rebuilds the layout on each call, so copy what is needed from an item before calling it again.
  const engine::UiItem* ItemOf(const engine::Object& o) {
    engine::BuildUiLayout(world, kScreen, layout);
    for (const auto& item : layout.items)
      if (item.object == &o) return &item;
    return nullptr;
  }

  engine::World world;
  engine::Object* camObject = nullptr;
  engine::Camera* camera = nullptr;
  engine::Object* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Object* face = nullptr;
  engine::UiLayout layout;
};

TEST_F(WorldCanvasTest, RectangleIsProjectedThroughItsCamera) {
  struct Case {
    const char* where;
    glm::vec3 position;
    float yaw;  ///< degrees about the up axis
    bool seen;
  };
  // In the last case the canvas is edge-on to the view: its 2 unit width runs along z from -0.5 to
  // 1.5. Its centre is in front of the camera, but one part reaching behind is enough to drop the
  // whole canvas.
  const Case cases[] = {
      {"in front", {0.0f, 0.0f, 10.0f}, 0.0f, true},
      {"off to the side and up", {3.0f, 1.5f, 8.0f}, 0.0f, true},
      {"behind", {0.0f, 0.0f, -10.0f}, 0.0f, false},
      {"reaching behind the camera", {0.5f, 0.0f, 0.5f}, 90.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.where);
    canvasObject->GetTransform().SetPosition(k.position);
    canvasObject->GetTransform().SetRotation(glm::angleAxis(glm::radians(k.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    const engine::UiItem* item = ItemOf(*face);
    if (!k.seen) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    ASSERT_NE(item, nullptr);
    // Canvas top-left is world (-1, +0.5) from its centre, bottom-right (+1, -0.5).
    const glm::vec2 topLeft = Expected(k.position + glm::vec3(-1.0f, 0.5f, 0.0f));
    const glm::vec2 bottomRight = Expected(k.position + glm::vec3(1.0f, -0.5f, 0.0f));
    EXPECT_NEAR(item->bounds.min.x, topLeft.x, 0.01f);
    EXPECT_NEAR(item->bounds.min.y, topLeft.y, 0.01f);
    EXPECT_NEAR(item->bounds.max.x, bottomRight.x, 0.01f);
    EXPECT_NEAR(item->bounds.max.y, bottomRight.y, 0.01f);
    EXPECT_TRUE(item->axisAligned) << "a canvas square to the view stays square";
    // The item's scale is pixels per canvas unit: the projected width over the canvas's width of
    // 200.
    EXPECT_NEAR(item->scale, (bottomRight.x - topLeft.x) / 200.0f, 1e-3f);
  }
}

TEST_F(WorldCanvasTest, TurnedCanvasIsAQuadAndLabelsShrinkWithDistance) {
  engine::Object& text = world.CreateObject("Text", &canvasObject->GetTransform());
  text.AddComponent<engine::UiRect>().Stretch();
  text.AddComponent<engine::Label>("Hi").fontSize = 40.0f;
  canvasObject->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  ASSERT_NE(ItemOf(text), nullptr);
  // Copied out as a number, since the next ItemOf call rebuilds the items. Going from 10 to 20
  // units away must then halve it.
  const float nearSize = ItemOf(text)->fontSize;
  canvasObject->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
  EXPECT_NEAR(ItemOf(text)->fontSize, nearSize * 0.5f, 0.01f);

  canvasObject->GetTransform().SetRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  const engine::UiItem* turned = ItemOf(*face);
  ASSERT_NE(turned, nullptr);
  EXPECT_FALSE(turned->axisAligned);
  // The near edge looks taller than the far one.
  const float left = turned->quad[3].y - turned->quad[0].y, right = turned->quad[2].y - turned->quad[1].y;
  // The quad runs top-left, top-right, bottom-right, bottom-left, so these are the heights of the
  // two upright edges. A turn without perspective would leave them equal.
  EXPECT_GT(std::abs(left - right), 1.0f);
}

TEST_F(WorldCanvasTest, WithoutALiveCameraNothingIsDrawn) {
  canvasObject->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  ASSERT_NE(ItemOf(*face), nullptr);
  canvas->worldCamera.Reset();
  EXPECT_EQ(ItemOf(*face), nullptr);
  // The live camera is put back first, so the empty result below comes from destroying it and not
  // from the Reset above.
  canvas->worldCamera = engine::RefOf(camera);
  world.Destroy(*camObject);
  world.RunFrames(1);
  EXPECT_EQ(ItemOf(*face), nullptr) << "a destroyed camera leaves the canvas without one";
}

TEST_F(WorldCanvasTest, PressAtTheProjectedPlaceClicksItsButton) {
  int clicks = 0;
  face->AddComponent<engine::Button>().OnClick.Add([&] { ++clicks; });
  const glm::vec3 centre(3.0f, -1.0f, 8.0f);
  canvasObject->GetTransform().SetPosition(centre);
  engine::PointerDriver pointer;
  // Where the canvas would sit as a screen canvas of its size: nothing there.
  EXPECT_FALSE(pointer.Down(world, {100.0f, 50.0f}));
  // Ends the press, so the Down that follows starts a new one.
  pointer.Up(world, {100.0f, 50.0f});
  EXPECT_EQ(clicks, 0);

  // The canvas reaches 1 unit to each side of its centre and 0.5 up and down, so this point is
  // inside by 0.1 both ways. The later point at 1.1 is outside by the same amount.
  const glm::vec2 at = Expected(centre + glm::vec3(0.9f, 0.4f, 0.0f));  // near its top-right corner
  EXPECT_TRUE(pointer.Down(world, at));
  EXPECT_TRUE(pointer.Up(world, at));
  EXPECT_EQ(clicks, 1);
  const glm::vec2 outside = Expected(centre + glm::vec3(1.1f, 0.0f, 0.0f));
  EXPECT_FALSE(pointer.Down(world, outside));
  pointer.Up(world, outside);

  canvasObject->GetTransform().SetPosition({0.0f, 0.0f, -8.0f});  // behind: the press falls through
  // Dividing by a negative depth would put the canvas's centre at this same point, the middle of
  // the screen, so a press here shows that a canvas behind the camera is not picked as a mirror
  // image.
  const glm::vec2 mirrored = Expected({0.0f, 0.0f, 8.0f});
  EXPECT_FALSE(pointer.Down(world, mirrored));
  pointer.Up(world, mirrored);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace enginetest
