// Gathering a frame: what is drawn, in which list, with which lights, holes and shadows.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"

namespace enginetest {
namespace {

using engine::PrimitiveShape;

// Fills a small world with objects, has CollectRenderFrame gather it into a RenderFrame, and
// checks the resulting lists, so nothing needs to be drawn. The fixture supplies a camera, helpers
// that add renderers or a ground, and Collect, which refills the one shared frame. Tests set up
// the world first and collect afterwards, since a change shows only in the next gathering.
// GoogleTest builds a new fixture for each test, so no objects carry over.
class RenderFrameTest : public ::testing::Test {
 protected:
  // The camera sits 10 up and 10 back and looks down at the origin, so its view direction is about
  // (0, -0.71, 0.71). Among objects at y = 0, a larger z therefore means farther away, which the
  // draw order test relies on.
  RenderFrameTest() {
    engine::Object& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 10, -10});
    cam.GetTransform().LookAt({0, 0, 0});
    cam.AddComponent<engine::Camera>().backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
  }
  engine::MeshRenderer& Item(PrimitiveShape shape, glm::vec3 at, glm::vec4 color = glm::vec4(1.0f)) {
    engine::Object& o = world.CreateObject("Item");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<engine::MeshRenderer>(shape, color);
  }
  // Centred at y = -0.5 and 1 thick, the ground has its top at y = 0. Its 40 by 40 size spans -20
  // to 20 in x and z. The hole and shadow tests depend on these numbers.
  engine::GroundRenderer& Ground() {
    engine::Object& g = world.CreateObject("Ground");
    g.GetTransform().SetPosition({0, -0.5f, 0});
    g.GetTransform().SetLocalScale({40, 1, 40});
    return g.AddComponent<engine::GroundRenderer>(glm::vec4(0.9f, 0.9f, 0.8f, 1.0f));
  }
  // The returned reference is to the shared member, so a second call also changes what an earlier
  // result shows.
  const engine::RenderFrame& Collect() {
    engine::CollectRenderFrame(world, 16.0f / 9.0f, frame);
    return frame;
  }

  engine::World world;
  engine::RenderFrame frame;
};

TEST_F(RenderFrameTest, BatchesVisibleRenderersByShapeAndSkipsHiddenOnes) {
  Item(PrimitiveShape::Box, {0, 0, 0});
  Item(PrimitiveShape::Box, {1, 0, 0});
  Item(PrimitiveShape::Sphere, {2, 0, 0});
  Item(PrimitiveShape::Sphere, {3, 0, 0}).SetVisible(false);
  Item(PrimitiveShape::Sphere, {4, 0, 0}).SetEnabled(false);
  Item(PrimitiveShape::Cone, {5, 0, 0}).GetObject().SetActive(false);
  // A scale of zero leaves nothing to draw, so this box must not be counted although it is
  // visible, enabled and active.
  Item(PrimitiveShape::Box, {0, 1, 0}).GetTransform().SetLocalScale(glm::vec3(0.0f));
  // No Step follows, so this checks that a destroyed object drops out of the frame at once, before
  // it is freed.
  world.Destroy(Item(PrimitiveShape::Box, {0, 2, 0}).GetObject());

  const auto& f = Collect();
  EXPECT_TRUE(f.hasCamera);
  EXPECT_EQ(f.clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(f.OpaqueCount(PrimitiveShape::Box), 2u);
  EXPECT_EQ(f.OpaqueCount(PrimitiveShape::Sphere), 1u);
  EXPECT_EQ(f.OpaqueCount(PrimitiveShape::Cone), 0u);
  EXPECT_EQ(f.OpaqueCount(), 3u);
}

// Scenery below the ground (a table under the level) has its own list, which the renderer
// draws only outside the holes' openings.
TEST_F(RenderFrameTest, SceneryOutsideTheOpeningsIsListedApart) {
  Item(PrimitiveShape::Box, {0, 0, 0});
  Item(PrimitiveShape::Box, {0, -1, 0}).SetOutsideOpenings(true);
  const auto& f = Collect();
  // The second index is the detail level. Summing all three keeps the check independent of how
  // large the box appears on screen.
  EXPECT_EQ(f.opaque[0][0].size() + f.opaque[0][1].size() + f.opaque[0][2].size(), 1u);
  EXPECT_EQ(f.backdrop[0][0].size() + f.backdrop[0][1].size() + f.backdrop[0][2].size(), 1u);
  EXPECT_EQ(Collect().backdrop[0][0].size() + frame.backdrop[0][1].size() + frame.backdrop[0][2].size(), 1u)
      << "the list is emptied between frames";
}

TEST_F(RenderFrameTest, InstancesCarryTheTransformAndTheMaterial) {
  auto& r = Item(PrimitiveShape::Box, {1, 2, 3}, {0.5f, 0.25f, 1.0f, 1.0f});
  r.EditMaterial().emissive = {0.2f, 0.0f, 0.0f};
  r.GetTransform().SetLocalScale({2, 1, 4});
  const auto& inst = Collect().opaque[0][0].at(0);
  EXPECT_EQ(glm::vec3(inst.model[3]), glm::vec3(1, 2, 3));
  EXPECT_EQ(inst.color, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(inst.emissive, glm::vec3(0.2f, 0.0f, 0.0f));
  // The normal of a face stretched along x stays perpendicular to that face.
  const glm::vec3 n = glm::normalize(inst.normalMatrix * glm::normalize(glm::vec3(1, 0, 1)));
  // Scaling by (2, 1, 4) turns the tangent (1, 0, -1) into (2, 0, -4). A correct normal points
  // along (0.5, 0, 0.25), and their dot product is 1 - 1 = 0. Using the model matrix for the
  // normal would give (2, 0, 4) and a dot product of -12.
  const glm::vec3 tangentOnFace = glm::mat3(inst.model) * glm::vec3(1, 0, -1);
  EXPECT_NEAR(glm::dot(n, tangentOnFace), 0.0f, 1e-5f);
}

// See-through things are drawn after the opaque ones: by queue, far to near within one.
TEST_F(RenderFrameTest, SeeThroughMaterialsAreDrawnLastByQueueThenFarToNear) {
  Item(PrimitiveShape::Sphere, {0, 0, 2}, {1, 1, 1, 0.5f});
  // The colour is fully opaque here, so it is the queue number alone that moves this box to the
  // transparent list.
  Item(PrimitiveShape::Box, {0, 0, 8}).EditMaterial().renderQueue = 3002;  // farthest, last queue
  Item(PrimitiveShape::Sphere, {0, 0, 0}, {1, 1, 1, 0.5f});
  Item(PrimitiveShape::Sphere, {0, 0, 5}, {1, 1, 1, 0.5f});
  Item(PrimitiveShape::Cone, {0, 0, -2}).EditMaterial().renderQueue = 3002;
  const auto& f = Collect();
  EXPECT_EQ(f.OpaqueCount(), 0u);
  ASSERT_EQ(f.transparent.size(), 5u);
  // Each draw is recognised by its z. The half-transparent spheres come first at 5, 2, 0, then
  // queue 3002 at 8, -2. The box at 8 is the farthest of all yet comes fourth, because the queue
  // outranks distance.
  const float order[] = {5, 2, 0, 8, -2};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(f.transparent[i].instance.model[3].z, order[i]) << "draw " << i;
  EXPECT_EQ(f.transparent[3].shape, PrimitiveShape::Box);
  EXPECT_EQ(f.transparent[3].renderQueue, 3002);
}

TEST_F(RenderFrameTest, ThePartsOfOneThingCastOneShadow) {
  Ground();
  engine::Object& food = world.CreateObject("Burger");
  food.GetTransform().SetPosition({2, 0, 0});
  auto part = [&](glm::vec3 at, glm::vec3 scale) {
    engine::Object& p = world.CreateObject("Part", &food.GetTransform());
    p.GetTransform().SetLocalPosition(at);
    p.GetTransform().SetLocalScale(scale);
    p.AddComponent<engine::MeshRenderer>(PrimitiveShape::Cylinder);
  };
  part({0, 0.1f, 0}, {1.0f, 0.1f, 1.0f});
  part({0, 0.3f, 0}, {0.9f, 0.1f, 0.9f});
  part({0, 0.5f, 0}, {1.2f, 0.1f, 1.2f});
  part({5, 0.1f, 0}, {0.5f, 0.1f, 0.5f});  // a separate piece lying apart
  const auto& f = Collect();
  ASSERT_EQ(f.shadows.size(), 2u);
  EXPECT_NEAR(f.shadows[0].center.x, 2.0f, 1e-5f);
  // The three stacked parts share one shadow sized by the widest: 1.2 across gives a radius of
  // 0.6, enlarged by a tenth to 0.66. The fourth part, at 2 + 5 = 7, is too far away to join them.
  EXPECT_NEAR(f.shadows[0].radii.x, 0.6f * 1.1f, 1e-5f);
  EXPECT_NEAR(f.shadows[1].center.x, 7.0f, 1e-5f);
}

TEST_F(RenderFrameTest, TurnedThingsAreBoundedByTheirTurnedBox) {
  Ground();
  auto& log = Item(PrimitiveShape::Cylinder, {0, 0.25f, 0});
  log.GetTransform().SetLocalScale({0.5f, 2.0f, 0.5f});  // 4 long, 0.5 across
  log.GetTransform().SetEulerAngles({0, 0, 90});         // lying along x
  const auto& f = Collect();
  ASSERT_EQ(f.shadows.size(), 1u);
  // The shadow's second radius runs along z. Unturned, the log would give 0.25 along x as well;
  // lying down, its half length of 2 goes there instead.
  EXPECT_NEAR(f.shadows[0].radii.x, 2.0f * 1.1f, 1e-4f);
  EXPECT_NEAR(f.shadows[0].radii.y, 0.25f * 1.1f, 1e-4f);
  EXPECT_NEAR(f.shadows[0].alpha, 0.28f, 1e-4f) << "resting on the ground";
}

TEST_F(RenderFrameTest, ThingsSmallOnScreenGetCoarserMeshes) {
  // The camera is about 14 units from the origin, looking at it.
  Item(PrimitiveShape::Sphere, {0, 0, 0}).GetTransform().SetLocalScale(glm::vec3(4.0f));
  Item(PrimitiveShape::Sphere, {0, 0, 0}).GetTransform().SetLocalScale(glm::vec3(0.6f));
  Item(PrimitiveShape::Sphere, {0, 0, 0}).GetTransform().SetLocalScale(glm::vec3(0.2f));
  Item(PrimitiveShape::Sphere, {0, -30, 40});  // four times as far along the view
  const auto& lods = Collect().opaque[static_cast<std::size_t>(PrimitiveShape::Sphere)];
  // Size over distance decides the level: 4 / 14 is about 0.28, 0.6 / 14 about 0.04 and 0.2 / 14
  // about 0.014. The distant sphere, 1 wide at a depth of about 64, comes to 0.016 and so joins
  // the smallest one in the coarsest level.
  EXPECT_EQ(lods[0].size(), 1u);
  EXPECT_EQ(lods[1].size(), 1u);
  EXPECT_EQ(lods[2].size(), 2u);
}

TEST_F(RenderFrameTest, LeavesOutWhatIsBehindTheCamera) {
  Item(PrimitiveShape::Box, {0, 0, 0});
  // Seen from the camera this box lies at (0, 10, -20), which is about 21 units against the view
  // direction.
  Item(PrimitiveShape::Box, {0, 20, -30});
  const auto& f = Collect();
  EXPECT_EQ(f.OpaqueCount(), 1u);
  EXPECT_EQ(f.culled, 1u);
}

TEST_F(RenderFrameTest, UsesTheFirstEnabledSunAndAtMostFourPointLights) {
  auto light = [&](engine::LightType type, glm::vec3 color) -> engine::Light& {
    engine::Object& o = world.CreateObject("Light");
    o.GetTransform().SetEulerAngles({90, 0, 0});
    auto& l = o.AddComponent<engine::Light>();
    l.type = type;
    l.color = color;
    l.intensity = 2.0f;
    return l;
  };
  auto& gameplay = light(engine::LightType::Directional, {1, 0, 0});
  auto& finishing = light(engine::LightType::Directional, {0, 1, 0});
  finishing.SetEnabled(false);
  for (int i = 0; i < 6; ++i) light(engine::LightType::Point, {0, 0, 1});

  // The gathered colour is already multiplied by intensity: (1, 0, 0) times 2.
  EXPECT_EQ(Collect().lightColor, glm::vec3(2, 0, 0));
  EXPECT_NEAR(frame.lightDirection.y, -1.0f, 1e-5f);  // pitched 90 degrees: straight down
  EXPECT_EQ(frame.pointLightCount, engine::kMaxPointLights);

  gameplay.SetEnabled(false);
  finishing.SetEnabled(true);
  EXPECT_EQ(Collect().lightColor, glm::vec3(0, 2, 0));
}

TEST_F(RenderFrameTest, WithoutCameraOrLightsADefaultViewAndSunAreUsed) {
  engine::World empty;
  // The fixture's own world has a camera, so a separate empty one is gathered into the shared
  // frame.
  engine::CollectRenderFrame(empty, 1.5f, frame);
  EXPECT_FALSE(frame.hasCamera);
  EXPECT_NEAR(glm::length(frame.lightDirection), 1.0f, 1e-5f);
  EXPECT_LT(frame.lightDirection.y, 0.0f);
}

TEST_F(RenderFrameTest, HolesOpenInTheGroundTheyLieOnAndGrowWithTheirObject) {
  Ground().checkerColor = {0, 0, 0, 0.1f};
  engine::Object& holeObject = world.CreateObject("Hole");
  holeObject.GetTransform().SetPosition({3, 0.2f, -2});
  holeObject.GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto& hole = holeObject.AddComponent<engine::HoleCutout>();
  hole.radius = 0.5f;
  hole.depth = 3.0f;

  const auto& f = Collect();
  ASSERT_EQ(f.grounds.size(), 1u);
  EXPECT_NEAR(f.grounds[0].topY, 0.0f, 1e-5f);
  EXPECT_EQ(f.grounds[0].minXZ, glm::vec2(-20, -20));
  EXPECT_EQ(f.OpaqueCount(), 0u);  // the ground is not drawn as an ordinary box
  ASSERT_EQ(f.holes.size(), 1u);
  EXPECT_EQ(f.holes[0].centerXZ, glm::vec2(3, -2));
  // The object's scale of 2 doubles both measures: radius 0.5 becomes 1 and depth 3 becomes 6. The
  // hole's ground height is the ground's top, 0, not the object's own y of 0.2.
  EXPECT_FLOAT_EQ(f.holes[0].radius, 1.0f);
  EXPECT_FLOAT_EQ(f.holes[0].depth, 6.0f);
  EXPECT_NEAR(f.holes[0].groundY, 0.0f, 1e-5f);

  hole.SetEnabled(false);
  EXPECT_TRUE(Collect().holes.empty());
}

TEST_F(RenderFrameTest, ShadowsFallOnTheGroundAndNotFromBelowIt) {
  Ground();
  Item(PrimitiveShape::Sphere, {0, 0.5f, 0});    // resting
  Item(PrimitiveShape::Sphere, {4, 1.5f, 0});    // a little above
  Item(PrimitiveShape::Sphere, {-4, -2.0f, 0});  // fallen through an opening
  Item(PrimitiveShape::Box, {8, 0.5f, 0}).SetCastShadow(false);
  Item(PrimitiveShape::Sphere, {200, 0.5f, 0});  // off the ground (and out of view)
  // At z = 15 the speck is still within the ground's edge at 20, so the bounds are not what leaves
  // it without a shadow.
  Item(PrimitiveShape::Sphere, {0, 0.05f, 15}).GetTransform().SetLocalScale(glm::vec3(0.1f));  // a speck far off
  const auto& f = Collect();
  ASSERT_EQ(f.shadows.size(), 2u);
  // The shadow's centre lies on the ground's top at y = 0, not at the sphere's centre at 0.5.
  EXPECT_EQ(f.shadows[0].center, glm::vec3(0, 0, 0));
  // The first sphere touches the ground while the second has its underside 1 unit above it, and a
  // shadow fades with height.
  EXPECT_GT(f.shadows[0].alpha, f.shadows[1].alpha);
  EXPECT_GT(f.shadows[0].radii.x, 0.5f);
  EXPECT_EQ(f.shadows[0].radii.x, f.shadows[0].radii.y);
}

}  // namespace
}  // namespace enginetest
