// The insurance collider hands on the dropped food models that land on it, nothing else.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hole/food/FinishSceneInsurance.h"
#include "tests/support/WorldFixture.h"

namespace {

// Provides a solid floor carrying the insurance component; unlike the collector's box, it is not
// made a trigger, so models come to rest on it.
class FinishSceneInsuranceTest : public testing_support::WorldFixture {
 protected:
  FinishSceneInsuranceTest() {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    engine::Object& floor = world.CreateObject("InsuranceFloor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
    insurance = &floor.AddComponent<FinishSceneInsurance>();
  }
  engine::Object& Drop(const char* name, const std::string& tag, float x) {
    engine::Object& o = world.CreateObject(name);
    o.SetTag(tag);
    // A 0.3 box centred at 0.5 has 0.35 units to fall, which one second of simulation covers
    // easily.
    o.GetTransform().SetPosition({x, 0.5f, 0.0f});
    o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.3f));
    o.AddComponent<engine::Rigidbody>();
    return o;
  }
  FinishSceneInsurance* insurance = nullptr;
};

TEST_F(FinishSceneInsuranceTest, OnlyModelsTaggedCollectableModelAreHandedOn) {
  std::vector<engine::Object*> caught;
  insurance->OnInsuranceDetected = [&](engine::Object& o) { caught.push_back(&o); };
  engine::Object& model = Drop("Model", "CollectableModel", 0.0f);
  // Two units to the side, so the two 0.3 boxes cannot touch each other on the way down.
  Drop("Stone", "Untagged", 2.0f);
  Simulate(1.0);
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0], &model);
}

TEST_F(FinishSceneInsuranceTest, TheSlotHoldsOneHandlerAndMayBeEmpty) {
  int first = 0, second = 0;
  insurance->OnInsuranceDetected = [&](engine::Object&) { ++first; };
  // Plain assignment replaces the first handler, so the landing below must raise only the second
  // count.
  insurance->OnInsuranceDetected = [&](engine::Object&) { ++second; };
  Drop("Model", "CollectableModel", 0.0f);
  Simulate(1.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // With the slot empty the landing must be ignored; calling an empty std::function would throw.
  // The second model lands away from the first, and the count stays at 1.
  insurance->OnInsuranceDetected = nullptr;
  Drop("Model2", "CollectableModel", 2.0f);
  Simulate(1.0);
  EXPECT_EQ(second, 1);
}

}  // namespace
