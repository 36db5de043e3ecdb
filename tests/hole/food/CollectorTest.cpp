// The collector reports the Collectable of whatever falls into it, looking up the hierarchy.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hole/food/Collectable.h"
#include "hole/food/Collector.h"
#include "tests/support/WorldFixture.h"

namespace {

// Builds a trigger box for things to fall through and records what the collector reports, in order
// and with repeats.
class CollectorTest : public testing_support::WorldFixture {
 protected:
  CollectorTest() {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    engine::Object& o = world.CreateObject("Collector");
    // With a height of 0.5 the trigger spans y from -1.45 to -0.95. A body that starts at 0 falls
    // through it and is well below after one second.
    o.GetTransform().SetPosition({0.0f, -1.2f, 0.0f});
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({1.0f, 0.5f, 1.0f});
    box.SetTrigger(true);
    collector = &o.AddComponent<Collector>();
    collector->OnCollectedEvent.Add([this](Collectable* c) { reported.push_back(c); });
  }
  /// A falling body above the collector; its collider on a child object.
  engine::Object& MakeBodyWithChildCollider(const char* name) {
    engine::Object& root = world.CreateObject(name);
    root.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    root.AddComponent<engine::Rigidbody>();
    // The collider's own object carries no Collectable, so the collector can find one only by
    // going up to the parent.
    engine::Object& part = world.CreateObject(std::string(name) + "Part", &root.GetTransform());
    part.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.2f));
    return root;
  }

  Collector* collector = nullptr;
  std::vector<Collectable*> reported;
  CollectableData data;
};

TEST_F(CollectorTest, AColliderWhoseCollectableSitsOnAParentIsReportedWithTheParents) {
  engine::Object& food = MakeBodyWithChildCollider("Food");
  auto& collectable = food.AddComponent<Collectable>();
  collectable.Data = &data;
  Simulate(1.0);
  ASSERT_EQ(reported.size(), 1u);
  // The address is compared, so the report must be the parent's component itself.
  EXPECT_EQ(reported[0], &collectable);
}

TEST_F(CollectorTest, AColliderWithoutAnyCollectableRaisesNothing) {
  // This body takes the same path through the trigger as the food does, so an empty list shows
  // that it was passed over, not that it missed.
  MakeBodyWithChildCollider("Stone");
  Simulate(1.0);
  EXPECT_TRUE(reported.empty());
}

TEST_F(CollectorTest, EveryEntryIsReportedAgainSinceTheCollectorKeepsNoRecord) {
  engine::Object& food = MakeBodyWithChildCollider("Food");
  food.AddComponent<Collectable>().Data = &data;
  Simulate(1.0);
  ASSERT_EQ(reported.size(), 1u);
  // Nobody removed it: lift it out and drop it through again.
  auto* body = food.GetComponent<engine::Rigidbody>();
  body->SetPosition({0.0f, 0.0f, 0.0f});
  // The speed gained in the first fall is cleared too, so the second drop starts from rest like
  // the first and enters the trigger anew.
  body->SetVelocity({0.0f, 0.0f, 0.0f});
  Simulate(1.0);
  EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
