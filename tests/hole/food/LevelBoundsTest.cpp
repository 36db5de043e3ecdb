// Food that leaves the level comes back onto the ground at the nearest edge; fast food does
// not pass through the ground.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hole/food/Collectable.h"
#include "hole/food/LevelBounds.h"
#include "tests/support/WorldFixture.h"

namespace {

// Sets up a ground 20 wide in x and 10 deep in z, centred on the origin with its top at y = 0, and
// makes small food boxes for it.
class LevelBoundsTest : public testing_support::WorldFixture {
 protected:
  LevelBoundsTest() {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    world.Build([&] {
      engine::Object& ground = world.CreateObject("Ground");
      ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
      ground.GetTransform().SetLocalScale({20.0f, 1.0f, 10.0f});
      ground.AddComponent<engine::BoxCollider>().SetGround(true);
      bounds = &ground.AddComponent<LevelBounds>();
      // The pair holds the x and z sizes and has to agree with the scale set above; the edge used
      // for putting food back would otherwise not be the real one.
      bounds->_groundSize = {20.0f, 10.0f};
    });
  }
  engine::Rigidbody& MakeFood(const std::string& name, const glm::vec3& position, bool collectable = true) {
    return world.Build([&]() -> engine::Rigidbody& {
      engine::Object& o = world.CreateObject(name);
      o.GetTransform().SetPosition(position);
      o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.3f));
      auto& body = o.AddComponent<engine::Rigidbody>();
      if (collectable) o.AddComponent<Collectable>();
      return body;
    });
  }
  LevelBounds* bounds = nullptr;
};

TEST_F(LevelBoundsTest, TheNearestEdgePointIsInsideTheGround) {
  struct Case {
    glm::vec2 at, expected;
  };
  // The edge points lie 1 unit inside the ground: 9 for the half width of 10 and 4 for the half
  // depth of 5. Points outside are clamped on each axis, so (50, 50) gives (9, 4). A point inside
  // moves to the nearer edge: (2, 3.5) is 0.5 from z = 4 but 7 from x = 9, so only z changes.
  for (const Case& c :
       {Case{{40.0f, 1.0f}, {9.0f, 1.0f}}, Case{{-3.0f, -30.0f}, {-3.0f, -4.0f}}, Case{{50.0f, 50.0f}, {9.0f, 4.0f}},
        Case{{2.0f, 3.5f}, {2.0f, 4.0f}}, Case{{-8.5f, 0.0f}, {-9.0f, 0.0f}}}) {
    const glm::vec2 got = bounds->NearestEdgePoint(c.at);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.at.x << ", " << c.at.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.at.x << ", " << c.at.y;
  }
}

TEST_F(LevelBoundsTest, FoodThrownOutOfTheLevelIsPutBackAtTheNearestEdgeAndLogged) {
  engine::Rigidbody& thrown = MakeFood("Onion", {9.0f, 1.0f, 2.0f});
  // It starts far below the ground with gravity off, so only the bounds can move it. Its z of 4.5
  // is nearest to the far edge, which puts it back at z = 4.
  engine::Rigidbody& sunk = MakeFood("Carrot", {1.0f, -30.0f, 4.5f});
  sunk.SetUseGravity(false);
  // Just as far out as lost food can be, but without a Collectable, so it has to stay where it is.
  engine::Rigidbody& other = MakeFood("Debris", {40.0f, 1.0f, 0.0f}, /*collectable=*/false);
  other.SetUseGravity(false);
  Frames(1);
  // The food stands 1 unit from the edge at x = 10. Without being put back it would be about 150
  // units away after the half second.
  thrown.SetVelocity({300.0f, 50.0f, 0.0f});
  Simulate(0.5);
  const glm::vec3 t = thrown.GetTransform().Position();
  EXPECT_LE(t.x, 10.0f);
  EXPECT_GE(t.y, -0.5f) << "on the ground, not under it";
  EXPECT_NEAR(t.z, 2.0f, 0.5f);
  const glm::vec3 s = sunk.GetTransform().Position();
  EXPECT_NEAR(s.z, 4.0f, 0.5f) << "sunk near the far edge: put back at that edge";
  EXPECT_GE(s.y, 0.0f);
  EXPECT_NEAR(other.GetTransform().Position().x, 40.0f, 0.01f) << "only food is put back";
  EXPECT_TRUE(Log().Contains("LevelBounds: \"Onion\" left the level"));
  EXPECT_TRUE(Log().Contains("LevelBounds: \"Carrot\" left the level"));
}

// A body falling at 300 m/s crosses six times the ground's depth in a step.
TEST_F(LevelBoundsTest, AFastBodyDoesNotPassThroughTheGround) {
  engine::Rigidbody& fast = MakeFood("Pea", {0.0f, 5.0f, 0.0f});
  Frames(1);
  fast.SetVelocity({0.0f, -300.0f, 0.0f});
  // 300 m/s is 6 units in a step of 0.02 s, so two steps would carry the body from y = 5 to about
  // -7. Resting on the ground, the 0.3 box has its centre near 0.15, which the limit of -0.2
  // allows for.
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_GT(fast.GetTransform().Position().y, -0.2f);
}

}  // namespace
