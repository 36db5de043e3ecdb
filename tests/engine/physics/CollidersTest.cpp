/*
 * Lets bodies with different collider shapes settle on a ground and compares their resting heights
 * with values worked out from the shapes. Further tests change the setup while the world is live:
 * child colliders are removed, bodies are enabled or added, scales change. They check which body a
 * collider belongs to afterwards and where things come to rest. Time passes through RunFor, while
 * the test that only asks about ownership calls Sync on the physics world instead.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using PhysicsCollidersTest = PhysicsTest;

struct RestCase {
  std::string name;
  // Adds and sizes the collider; the test itself adds the Rigidbody afterwards, the same way for
  // all cases.
  std::function<void(Object&)> addShape;
  float restHeight;  ///< of the object's origin, ground top at 0
};

TEST_F(PhysicsCollidersTest, EachShapeRestsOnTheGroundAtItsOwnHeight) {
  const RestCase cases[] = {
      {"box",
       [](Object& o) {
         o.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
       },
       0.2f},
      {"sphere", [](Object& o) { o.AddComponent<SphereCollider>().SetRadius(0.15f); }, 0.15f},
      {"capsule lying along x",
       [](Object& o) {
         // Lying on its side it rests on its radius of 0.1, so the height of 0.6 must have no
         // influence. Standing up, the origin would be higher.
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetRadius(0.1f);
         c.SetHeight(0.6f);
         c.SetDirection(Axis::X);
       },
       0.1f},
      {"cylinder standing",
       [](Object& o) {
         // The origin is at the middle, so it rests at half the height: 0.5 / 2 = 0.25.
         auto& c = o.AddComponent<CylinderCollider>();
         c.SetRadius(0.2f);
         c.SetHeight(0.5f);
       },
       0.25f},
      {"convex cube",  // hulls carry a 0.01 margin outside their points
       [](Object& o) {
         // The eight corners of a cube with half size 0.15. With the margin it rests at 0.15 +
         // 0.01 = 0.16.
         std::vector<glm::vec3> corners;
         for (float x : {-0.15f, 0.15f})
           for (float y : {-0.15f, 0.15f})
             for (float z : {-0.15f, 0.15f}) corners.push_back({x, y, z});
         o.AddComponent<ConvexCollider>().SetPoints(corners);
       },
       0.16f},
      {"box offset from its origin",
       [](Object& o) {
         auto& b = o.AddComponent<BoxCollider>();
         b.SetSize({0.2f, 0.2f, 0.2f});
         // The box's lower face is 0.3 - 0.1 = 0.2 above the origin, so the origin ends up 0.2
         // below the ground's top.
         b.SetCenter({0.0f, 0.3f, 0.0f});
       },
       -0.2f},
      {"box under a non-uniform scale",
       [](Object& o) {
         // Only the y scale counts for the height: 0.2 * 2 = 0.4 tall, so half of that is 0.2. A
         // mix-up of axes would give 0.3 or 0.1.
         o.GetTransform().SetLocalScale({3.0f, 2.0f, 1.0f});
         o.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
       },
       0.2f},
  };
  MakeGround(40.0f);
  std::vector<Object*> objects;
  // The seven cases stand 5 apart, from x = -15 to 15, so they do not touch while falling.
  float x = -15.0f;
  for (const RestCase& c : cases) {
    Object& o = world.CreateObject(c.name);
    o.GetTransform().SetPosition({x, 1.0f, 0.0f});
    c.addShape(o);
    o.AddComponent<Rigidbody>();
    objects.push_back(&o);
    x += 5.0f;
  }
  world.RunFor(3.0);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(PositionOf(*objects[i]).y, cases[i].restHeight, 0.01f) << cases[i].name;
}

TEST_F(PhysicsCollidersTest, ChildCollidersShapeTheirParentsBody) {
  MakeGround();
  Object& root = world.CreateObject("Dumbbell");
  root.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  auto& rb = root.AddComponent<Rigidbody>();
  BoxCollider* ends[2];
  for (int i = 0; i < 2; ++i) {
    // The ends carry only colliders. The single Rigidbody is on the parent, which has no shape of
    // its own.
    Object& end = world.CreateObject(i == 0 ? "Left" : "Right", &root.GetTransform());
    end.GetTransform().SetLocalPosition({i == 0 ? -0.5f : 0.5f, 0.0f, 0.0f});
    ends[i] = &end.AddComponent<BoxCollider>();
    ends[i]->SetSize({0.2f, 0.2f, 0.2f});
  }
  world.RunFor(3.0);
  // The ends are 0.2 high and level with the root, so the root rests at half of that.
  EXPECT_NEAR(PositionOf(root).y, 0.1f, 0.01f);
  EXPECT_NEAR(PositionOf(ends[0]->GetObject()).x, -0.5f, 0.01f);
  EXPECT_EQ(ends[0]->AttachedRigidbody(), &rb);
  EXPECT_EQ(ends[1]->AttachedRigidbody(), &rb);
  EXPECT_EQ(physics.BodyCount(), 2u) << "one compound body and the ground";

  // Losing one end rebuilds the body from the other, which stays where it rests.
  world.Destroy(ends[0]->GetObject());
  world.RunFor(3.0);
  EXPECT_NEAR(PositionOf(ends[1]->GetObject()).y, 0.1f, 0.01f);
  int colliders = 0;
  physics.ForEachCollider([&](Collider&) { ++colliders; });
  // The ground's collider and the one remaining end; the destroyed end must no longer be listed.
  EXPECT_EQ(colliders, 2);
}

TEST_F(PhysicsCollidersTest, AttachedRigidbodyIsTheNearestEnabledBodyAbove) {
  BoxCollider& ground = MakeGround();
  Object& outer = world.CreateObject("Outer");
  auto& outerBody = outer.AddComponent<Rigidbody>();
  Object& inner = world.CreateObject("Inner", &outer.GetTransform());
  auto& innerBody = inner.AddComponent<Rigidbody>();
  auto& innerBox = inner.AddComponent<BoxCollider>();
  // A trigger without a body of its own, directly below the outer object, so it should find the
  // outer body.
  Object& sensor = world.CreateObject("Sensor", &outer.GetTransform());
  auto& trigger = sensor.AddComponent<SphereCollider>();
  trigger.SetTrigger(true);
  // Brings the physics world up to date with the components without running the simulation, here
  // and after each change below.
  physics.Sync();
  EXPECT_EQ(ground.AttachedRigidbody(), nullptr);
  EXPECT_EQ(innerBox.AttachedRigidbody(), &innerBody);
  EXPECT_EQ(trigger.AttachedRigidbody(), &outerBody);

  // A disabled body is passed over in the search, which goes on to the next one above.
  innerBody.SetEnabled(false);
  physics.Sync();
  EXPECT_EQ(innerBox.AttachedRigidbody(), &outerBody) << "it joins the outer body";
  outerBody.SetEnabled(false);
  physics.Sync();
  EXPECT_EQ(innerBox.AttachedRigidbody(), nullptr) << "and is static without one";
  EXPECT_EQ(trigger.AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsCollidersTest, AddingABodyToAStaticColliderMakesItFall) {
  MakeGround();
  Object& item = world.CreateObject("Item");
  item.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  item.AddComponent<BoxCollider>().SetSize(glm::vec3(0.2f));
  world.RunFor(0.5);
  // Without a Rigidbody the collider is static, so it must not have dropped at all in half a
  // second.
  EXPECT_FLOAT_EQ(PositionOf(item).y, 2.0f);
  item.AddComponent<Rigidbody>();
  world.RunFor(2.0);
  // Half the box size of 0.2, so it fell from 2.0 and came to rest on the ground.
  EXPECT_NEAR(PositionOf(item).y, 0.1f, 0.01f);
}

TEST_F(PhysicsCollidersTest, ABodyPicksUpAScaleChangeOfItsCollider) {
  MakeGround();
  Rigidbody& box = MakeBox("Box", {0.0f, 0.1f, 0.0f});
  world.RunFor(0.5);
  // Doubling the scale raises the half height from 0.1 to 0.2 while the box rests on the ground.
  // Its centre must move up, which happens only if the body takes on the new shape.
  box.GetTransform().SetLocalScale(glm::vec3(2.0f));
  world.RunFor(2.0);
  EXPECT_NEAR(PositionOf(box).y, 0.2f, 0.01f);
}

TEST_F(PhysicsCollidersTest, ConvexColliderWithoutPointsIsReportedAndStillCollides) {
  MakeGround();
  Object& o = world.CreateObject("Empty hull");
  o.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  o.AddComponent<ConvexCollider>();
  o.AddComponent<Rigidbody>();
  world.RunFor(2.0);
  // The log entry has to name the object, so that the faulty collider can be found in a scene.
  EXPECT_TRUE(world.GetLog().Contains("Empty hull"));
  // A loose bound, as the substitute shape's size is not the point: the object must merely not
  // drop through the ground, whose top is at 0.
  EXPECT_GT(PositionOf(o).y, -0.05f);
}

}  // namespace
}  // namespace engine::physics_test
