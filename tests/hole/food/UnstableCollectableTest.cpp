// Unstable items hold still until an activator releases them with a kick that grows with height.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "hole/food/UnstableCollectable.h"
#include "hole/food/UnstableCollectableActivator.h"
#include "tests/support/WorldFixture.h"

namespace {

// Counts the trigger entries reported to its object. A test that expects an activator to do
// nothing needs this to prove that contact took place at all.
class EnterCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  int enters = 0;
};

class UnstableCollectableTest : public testing_support::WorldFixture {
 protected:
  UnstableCollectableTest() { world.Install(std::make_unique<engine::PhysicsWorld>(world)); }

  // The collider and the body go on before UnstableCollectable, because that component looks for
  // its Rigidbody as soon as it is added and logs an error if there is none.
  UnstableCollectable& MakeItem(const glm::vec3& position, float mass = 4.0f) {
    engine::Object& o = world.CreateObject("Cola");
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.2f));
    o.AddComponent<engine::Rigidbody>().SetMass(mass);
    return o.AddComponent<UnstableCollectable>();
  }
  // The component is dereferenced unchecked, so the item must have a Rigidbody, as those from
  // MakeItem do.
  static engine::Rigidbody& Body(UnstableCollectable& item) {
    return *item.GetObject().GetComponent<engine::Rigidbody>();
  }
  /// A trigger released items can enter; switched on when the test wants it.
  engine::Object& MakeActivator(const glm::vec3& position) {
    engine::Object& o = world.CreateObject("Activator");
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(glm::vec3(1.0f));
    box.SetTrigger(true);
    o.AddComponent<UnstableCollectableActivator>();
    return o;
  }
};

TEST_F(UnstableCollectableTest, AnItemHoldsItsPlaceUntilReleased) {
  UnstableCollectable& item = MakeItem({0.0f, 2.0f, 0.0f});
  EXPECT_TRUE(Body(item).IsKinematic());
  // A free body would fall about 4.9 m in this second, so an unchanged height shows that gravity
  // is not acting on the item.
  Simulate(1.0);
  EXPECT_FLOAT_EQ(item.GetTransform().Position().y, 2.0f);
}

struct KickCase {
  float height;
  float mass;
  // For height 2 and mass 1 this is 100 × 2 × 0.02 ÷ 1 = 4; with mass 100 the same kick gives
  // 0.04. At height 0 there is no kick, but the item must still be released.
  float expectedVelocity;  // 100 × height × the 0.02 s fixed step ÷ mass
};

class UnstableKickTest : public UnstableCollectableTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(UnstableKickTest, ReleaseKicksUpByAHundredTimesTheHeightForOneFixedStep) {
  const KickCase c = GetParam();
  UnstableCollectable& item = MakeItem({0.0f, c.height, 0.0f}, c.mass);
  Simulate(0.1);
  item.Activate();
  EXPECT_FALSE(Body(item).IsKinematic());
  // The velocity is read before any step, so Activate itself has to change it. A force left
  // waiting for the next physics step would still read as 0 here.
  EXPECT_NEAR(Body(item).Velocity().y, c.expectedVelocity, 1e-4f) << "impulse ÷ mass, at once";
  // The step is exactly one fixed step long, so gravity is applied once: 9.81 × 0.02 is about
  // 0.196, which takes a kick of 4 down to about 3.80.
  world.Step(0.02f);
  // One physics step later gravity has taken its share.
  EXPECT_NEAR(Body(item).Velocity().y, c.expectedVelocity - 9.81f * 0.02f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Heights, UnstableKickTest,
                         ::testing::Values(KickCase{2.0f, 1.0f, 4.0f}, KickCase{2.0f, 4.0f, 1.0f},
                                           KickCase{2.0f, 100.0f, 0.04f}, KickCase{0.0f, 4.0f, 0.0f},
                                           KickCase{8.0f, 0.5f, 32.0f}));

TEST_F(UnstableCollectableTest, ActivatingAReleasedItemKicksItAgain) {
  UnstableCollectable& item = MakeItem({0.0f, 1.0f, 0.0f}, 100.0f);
  Simulate(0.1);
  item.Activate();
  item.Activate();
  // Each kick adds 100 × 1 × 0.02 ÷ 100 = 0.02, so two give 0.04. No step runs between the calls,
  // so the height is the same for both and gravity takes nothing off.
  EXPECT_NEAR(Body(item).Velocity().y, 2.0f * 100.0f * 0.02f / 100.0f, 1e-4f);
}

TEST_F(UnstableCollectableTest, TheActivatorReleasesItemsThatEnterIt) {
  UnstableCollectable& item = MakeItem({0.0f, 2.0f, 0.0f}, 1.0f);
  engine::Object& activator = MakeActivator({5.0f, 2.0f, 0.0f});
  Simulate(0.5);
  // The activator's box reaches 0.5 from its centre and stands 5 away, so the item must still be
  // held. Without this check, a release that came too early would pass for the work of the sweep.
  ASSERT_TRUE(Body(item).IsKinematic());
  // The activator sweeps over the item (as one carried by the hole would).
  activator.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  // One frame of 1/60 s is shorter than the 0.02 s fixed step, so the 0.05 s that follow make sure
  // physics steps run with the activator in its new place.
  world.Step(1.0f / 60.0f);
  Simulate(0.05);
  EXPECT_FALSE(Body(item).IsKinematic());
  EXPECT_GT(item.GetTransform().Position().y, 2.0f) << "kicked up";
}

TEST_F(UnstableCollectableTest, TheActivatorIgnoresAnUnstableItemOnAParentObject) {
  UnstableCollectable& item = MakeItem({5.0f, 2.0f, 0.0f}, 100.0f);
  engine::Object& part = world.CreateObject("Part", &item.GetTransform());
  part.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.2f));
  part.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  // With the item's own box switched off, the child's box is the one that can enter. Left on, the
  // item would be released through its own collider and the test would say nothing about parents.
  item.GetObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  engine::Object& activator = MakeActivator({0.0f, 2.0f, 0.0f});
  auto& counter = activator.AddComponent<EnterCounter>();
  Simulate(0.2);
  // The part sits at y = 2.3 and the activator's box spans 1.5 to 2.5, so the two overlap once it
  // arrives.
  activator.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
  Simulate(0.2);
  ASSERT_EQ(counter.enters, 1) << "the part did enter";
  EXPECT_TRUE(Body(item).IsKinematic()) << "the entering collider's own object has no UnstableCollectable";
}

// Neither object moves here: an overlap that exists from the start must count as an entry. The
// 0.05 s leave room for two fixed steps.
TEST_F(UnstableCollectableTest, ItemsInsideAStandingActivatorAreReleasedAtTheFirstStep) {
  UnstableCollectable& item = MakeItem({0.0f, 2.0f, 0.0f}, 100.0f);
  MakeActivator({0.0f, 2.0f, 0.0f});
  Simulate(0.05);
  EXPECT_FALSE(Body(item).IsKinematic());
}

TEST_F(UnstableCollectableTest, AnItemWithoutABodyLogsAndIgnoresActivation) {
  engine::Object& o = world.CreateObject("Loose");
  auto& item = o.AddComponent<UnstableCollectable>();
  // The error is counted before Activate is called, so it comes from adding the component, not
  // from using it.
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "has no Rigidbody"), 1);
  // Nothing is checked afterwards; the call has to return normally although there is no body to
  // kick.
  item.Activate();
}

}  // namespace
