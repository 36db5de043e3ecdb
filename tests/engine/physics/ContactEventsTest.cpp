/*
 * Drops, moves, disables and destroys small boxes in a stepped physics world and checks which
 * trigger and collision callbacks come out. Scenes are built first, then stepped with RunFor, and
 * only afterwards are the calls logged by ContactRecorder components counted and compared.
 * Recorders usually sit on both sides of a pair, so an event missing or doubled on one side shows
 * up. The later tests change the scene from inside a callback, or between steps, where the record
 * of a contact has to be ended, kept or dropped correctly. Two tests build their own World for
 * each case so that counts start from zero.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using PhysicsContactsTest = PhysicsTest;

// The trigger spans y 1.25 to 1.75. The box starts with its underside at 2.9 and comes to rest
// with its top at 0.2, so it passes completely through the zone and both events are due before the
// run ends.
TEST_F(PhysicsContactsTest, FallingThroughATriggerEntersAndExitsOnceOnBothSides) {
  MakeGround();
  BoxCollider& trigger = MakeTrigger("Zone", {0.0f, 1.5f, 0.0f}, {2.0f, 0.5f, 2.0f});
  auto& zone = trigger.GetObject().AddComponent<ContactRecorder>();
  Rigidbody& box = MakeBox("Box", {0.0f, 3.0f, 0.0f});
  auto& boxLog = box.GetObject().AddComponent<ContactRecorder>();
  world.RunFor(3.0);
  ASSERT_NEAR(PositionOf(box).y, 0.1f, 0.01f);

  EXPECT_EQ(zone.Enters(), 1);
  EXPECT_EQ(zone.Exits(), 1);
  // A trigger overlap must be reported through the trigger callbacks alone, not as a collision as
  // well.
  EXPECT_EQ(zone.Collisions(), 0);
  ASSERT_EQ(zone.calls.size(), 2u);
  EXPECT_EQ(zone.calls[0].other, box.GetObject().GetComponent<BoxCollider>());
  EXPECT_EQ(zone.calls[1].other, box.GetObject().GetComponent<BoxCollider>());

  EXPECT_EQ(boxLog.Enters(), 1);
  EXPECT_EQ(boxLog.Exits(), 1);
  // Guards the index below. The zone lies above the ground, so the box's first logged call is the
  // trigger, and its landing comes later.
  ASSERT_EQ(boxLog.Enters() + boxLog.Exits(), 2);
  EXPECT_EQ(boxLog.calls[0].other, &trigger);
  EXPECT_EQ(boxLog.Collisions(), 1) << "landing on the ground";
}

// Moving a resting body by hand drops its contact points between steps, where no end is
// reported: the next step must still end the overlap it left, and keep the one it did not.
TEST_F(PhysicsContactsTest, ABodyMovedByHandOutOfATriggerExitsIt) {
  // Each case starts from the same sleeping box inside the zone and differs only in where the box
  // is put by hand.
  struct Case {
    const char* what;
    glm::vec3 to;
    // Exit events the zone should have logged after the move: one if the box left, none if it is
    // still inside.
    int exits;
  };
  // The zone reaches from x -1 to 1. At x = 5 the 0.2 box is far outside, while at x = 0.3 it
  // covers 0.2 to 0.4 and still overlaps. Both targets keep y at 0.1, so the box stays on the
  // ground either way.
  const Case cases[] = {
      {"out of the zone", {5.0f, 0.1f, 0.0f}, 1},
      {"within the zone", {0.3f, 0.1f, 0.0f}, 0},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the enter and exit counts of one case out of the next. The
    // fixture's own world stays empty here.
    World w;
    PhysicsWorld& p = w.Install(std::make_unique<PhysicsWorld>(w));
    Object& ground = w.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    Object& zoneObject = w.CreateObject("Zone");
    zoneObject.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    auto& zoneBox = zoneObject.AddComponent<BoxCollider>();
    zoneBox.SetSize({2.0f, 1.0f, 2.0f});
    zoneBox.SetTrigger(true);
    auto& zone = zoneObject.AddComponent<ContactRecorder>();
    Object& boxObject = w.CreateObject("Box");
    boxObject.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
    boxObject.AddComponent<BoxCollider>().SetSize(glm::vec3(0.2f));
    auto& box = boxObject.AddComponent<Rigidbody>();
    w.RunFor(3.0);
    // The box has to be asleep before it is moved, otherwise the test would not cover a resting
    // body whose contacts are dropped between steps.
    ASSERT_TRUE(box.IsSleeping()) << c.what;
    ASSERT_EQ(zone.Enters(), 1) << c.what;
    box.SetPosition(c.to);
    w.RunFor(0.5);
    EXPECT_EQ(zone.Exits(), c.exits) << c.what;
    // Trigger overlaps are counted as contacts too: ground plus zone gives 2, and after leaving
    // the zone only the ground remains.
    EXPECT_EQ(p.ContactCount(), c.exits == 1 ? 1u : 2u) << c.what << ": the ground, and the zone while in it";
  }
}

// One landing is seen from both sides. The box falls 0.9 m, from a centre at 1.0 to one at 0.1,
// and then rests for the remainder of the four seconds, during which no second collision may be
// logged.
TEST_F(PhysicsContactsTest, CollisionEnterNamesTheOtherColliderAndIsNotRepeatedWhileResting) {
  BoxCollider& ground = MakeGround();
  auto& groundLog = ground.GetObject().AddComponent<ContactRecorder>();
  Rigidbody& box = MakeBox("Box", {0.0f, 1.0f, 0.0f});
  auto& boxLog = box.GetObject().AddComponent<ContactRecorder>();
  world.RunFor(4.0);

  ASSERT_EQ(boxLog.Collisions(), 1);
  const Collision& hitGround = boxLog.calls[0].collision;
  EXPECT_EQ(hitGround.collider, &ground);
  // The ground has a collider but no Rigidbody, so the body field is null and only the collider
  // and object identify it.
  EXPECT_EQ(hitGround.rigidbody, nullptr);
  EXPECT_EQ(hitGround.object, &ground.GetObject());
  EXPECT_NEAR(hitGround.normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
  EXPECT_LT(hitGround.relativeVelocity.y, -3.0f) << "the box came down at about 4.4 m/s";

  ASSERT_EQ(groundLog.Collisions(), 1);
  const Collision& hitBox = groundLog.calls[0].collision;
  EXPECT_EQ(hitBox.collider, box.GetObject().GetComponent<BoxCollider>());
  EXPECT_EQ(hitBox.rigidbody, &box);
  EXPECT_EQ(hitBox.object, &box.GetObject());
  // The normal points from the other collider towards the receiver, so the same contact gives +1
  // to the box and -1 to the ground.
  EXPECT_NEAR(hitBox.normal.y, -1.0f, 1e-3f);
}

// The Rigidbody sits on the root and the collider on its child. Triggers and collisions must name
// the child's collider, while the callbacks go to both the child's object and the object that
// carries the body.
TEST_F(PhysicsContactsTest, AChildColliderReportsItselfAndItsBodyGetsTheCallbacksToo) {
  MakeGround();
  BoxCollider& trigger = MakeTrigger("Collector", {0.0f, 1.0f, 0.0f}, {2.0f, 0.5f, 2.0f});
  auto& collector = trigger.GetObject().AddComponent<ContactRecorder>();
  Object& root = world.CreateObject("Food");
  root.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  auto& body = root.AddComponent<Rigidbody>();
  auto& rootLog = root.AddComponent<ContactRecorder>();
  // The child is created under the root and not moved, so its box is centred on the body.
  Object& model = world.CreateObject("Model", &root.GetTransform());
  auto& collider = model.AddComponent<BoxCollider>();
  collider.SetSize(glm::vec3(0.2f));
  auto& modelLog = model.AddComponent<ContactRecorder>();
  world.RunFor(3.0);

  ASSERT_EQ(collector.Enters(), 1);
  EXPECT_EQ(collector.calls[0].other, &collider);
  // The receiver can get from the reported child collider to the body that moves it.
  EXPECT_EQ(collector.calls[0].other->AttachedRigidbody(), &body);
  EXPECT_EQ(modelLog.Enters(), 1);
  EXPECT_EQ(rootLog.Enters(), 1) << "the body's object hears about its child's contacts";
  EXPECT_EQ(rootLog.Collisions(), 1);
  EXPECT_EQ(modelLog.Collisions(), 1);
}

// The wall's centre lies inside the trigger, which spans -0.5 to 0.5 on each axis, so the two
// overlap from the start. Neither has a Rigidbody, and that overlap must stay unreported.
TEST_F(PhysicsContactsTest, TriggersNoticeKinematicBodiesButNotStaticColliders) {
  BoxCollider& trigger = MakeTrigger("Activator", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto& activator = trigger.GetObject().AddComponent<ContactRecorder>();
  Object& wall = world.CreateObject("Wall");
  wall.GetTransform().SetPosition({0.2f, 0.0f, 0.0f});
  wall.AddComponent<BoxCollider>();
  Rigidbody& item = MakeBox("Item", {3.0f, 0.0f, 0.0f});
  item.SetKinematic(true);
  world.RunFor(0.2);
  EXPECT_EQ(activator.Enters(), 0);

  // A kinematic body is placed through its transform. At x = 0.3 it is inside the trigger, and the
  // count of exactly 1 also shows that the wall is still ignored.
  item.GetTransform().SetPosition({0.3f, 0.0f, 0.0f});
  world.RunFor(0.2);
  ASSERT_EQ(activator.Enters(), 1);
  EXPECT_EQ(activator.calls[0].other, item.GetObject().GetComponent<BoxCollider>());
  item.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  world.RunFor(0.2);
  EXPECT_EQ(activator.Exits(), 1);
}

// The five boxes stand at x -1 to 1 in steps of 0.5, so the 0.2 wide boxes do not touch. They
// start at one height and reach the trigger in the same step, which makes the callback destroy
// bodies while further events of that step are still to be delivered.
TEST_F(PhysicsContactsTest, DestroyingObjectsInsideTriggerEnterIsSafeAndEndsTheirCallbacks) {
  MakeGround();
  BoxCollider& trigger = MakeTrigger("Collector", {0.0f, 1.0f, 0.0f}, {4.0f, 0.5f, 4.0f});
  auto& collector = trigger.GetObject().AddComponent<ContactRecorder>();
  // These pointers serve only while the boxes are being set up. The callback destroys the objects
  // they lead to, so they must not be used after the run.
  std::vector<Rigidbody*> food;
  for (int i = 0; i < 5; ++i) {
    food.push_back(&MakeBox("Food" + std::to_string(i), {-1.0f + 0.5f * i, 3.0f, 0.0f}));
    food.back()->GetObject().AddComponent<ContactRecorder>();
  }
  int spawned = 0;
  // The zone ends at x = 2, so the boxes spawned at x = 5 do not enter it and cannot add to the
  // count of five.
  collector.onEnter = [&](Collider& other) {
    world.Destroy(other.GetObject());
    // Creating bodies inside the callback is safe too; they join before the next step.
    MakeBox("Spawned" + std::to_string(spawned++), {5.0f, 1.0f, 0.0f});
  };
  world.RunFor(2.0);
  EXPECT_EQ(collector.Enters(), 5) << "all five land together, each reported once";
  EXPECT_EQ(collector.Exits(), 0) << "destroyed bodies leave silently";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world.FindObject("Food" + std::to_string(i)), nullptr);
  EXPECT_EQ(spawned, 5);
  EXPECT_NEAR(PositionOf(*world.FindObject("Spawned0")).y, 0.1f, 0.01f);
}

// Here the receiver of the event disappears rather than the other party. Two boxes reach the
// trigger together, so one event is still pending when the trigger destroys its own object.
TEST_F(PhysicsContactsTest, DestroyingTheTriggerItselfInsideItsCallbackIsSafe) {
  MakeGround();
  BoxCollider& trigger = MakeTrigger("OneShot", {0.0f, 1.0f, 0.0f}, {4.0f, 0.5f, 4.0f});
  int triggerEnters = 0;
  trigger.GetObject().AddComponent<ContactRecorder>().onEnter = [&](Collider&) {
    ++triggerEnters;
    world.Destroy(trigger.GetObject());
  };
  int callsAfterDestroy = 0;
  int foodEnters = 0;
  for (float x : {-0.5f, 0.5f}) {
    auto& log = MakeBox("Food", {x, 3.0f, 0.0f}).GetObject().AddComponent<ContactRecorder>();
    log.onEnter = [&](Collider& other) {
      ++foodEnters;
      // Adds one for a call that hands over a collider already destroyed, so the total must stay
      // 0.
      callsAfterDestroy += other.IsDestroyed();
    };
  }
  world.RunFor(2.0);
  EXPECT_EQ(world.FindObject("OneShot"), nullptr);
  // Both entered in the same step: the first event may reach its food before the trigger
  // destroys itself, but no callback comes after that.
  EXPECT_EQ(triggerEnters, 1);
  // Either side of a pair may be told first. If the trigger is, it is gone before its food hears
  // anything and the count is 0; otherwise it is 1.
  EXPECT_LE(foodEnters, 1);
  EXPECT_EQ(callsAfterDestroy, 0);
}

// A pair is looked up through the shorter of its bodies' contact lists, or through the map
// when both have many: a crate in a zone, alone or with the zone and the crate each touching
// many boxes, enters once while it rests there and exits once when the zone moves away.
TEST(PhysicsContactLookupTest, ACrateInAZoneEntersOnceAndExitsOnceHoweverManyBodiesEachTouches) {
  struct Case {
    int boxesOnCrate;   ///< resting on the crate's top, inside the zone
    int boxesAroundIt;  ///< resting on the ground, inside the zone
  };
  // With 0 and 0 the crate touches just the ground and the zone. With 9 and 12 the crate has 11
  // contacts (ground, zone, nine boxes) and the zone 22 (crate, nine, twelve), so both lists are
  // long.
  for (const Case& c : {Case{0, 0}, Case{9, 12}}) {
    SCOPED_TRACE(testing::Message() << c.boxesOnCrate << " boxes on the crate, " << c.boxesAroundIt << " around it");
    World scene;
    scene.Install(std::make_unique<PhysicsWorld>(scene));
    Object& groundObject = scene.CreateObject("Ground");
    groundObject.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    auto& groundBox = groundObject.AddComponent<BoxCollider>();
    groundBox.SetSize({20.0f, 1.0f, 20.0f});
    groundBox.SetGround(true);
    Object& zoneObject = scene.CreateObject("Zone");
    zoneObject.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& zoneBox = zoneObject.AddComponent<BoxCollider>();
    zoneBox.SetSize({4.0f, 2.0f, 4.0f});
    zoneBox.SetTrigger(true);
    auto& zone = zoneObject.AddComponent<ContactRecorder>();
    // Unlike the fixture's MakeBox this works on the local scene and returns the Object, so that a
    // recorder can be added to the crate.
    auto makeBox = [&](const glm::vec3& position, float size) -> Object& {
      Object& o = scene.CreateObject("Box");
      o.GetTransform().SetPosition(position);
      o.AddComponent<BoxCollider>().SetSize(glm::vec3(size));
      o.AddComponent<Rigidbody>();
      return o;
    };
    Object& crateObject = makeBox({0.0f, 0.5f, 0.0f}, 1.0f);
    auto& crate = crateObject.AddComponent<ContactRecorder>();
    const Collider* crateCollider = crateObject.GetComponent<BoxCollider>();
    // Lays a 3 by 3 grid on the crate, whose top is at y = 1. Box 0 goes to x and z -0.3 and box 8
    // to 0.3, so their outer faces at 0.4 stay within the crate's 0.5. At 1.11 they start 0.01
    // above it.
    for (int i = 0; i < c.boxesOnCrate; ++i)
      makeBox({0.3f * static_cast<float>(i % 3 - 1), 1.11f, 0.3f * static_cast<float>(i / 3 - 1)}, 0.2f);
    // Spreads the boxes on a circle of radius 1.3, clear of the crate and inside the zone's 2.0.
    // With a count of 0 the body does not run, so the division is not reached.
    for (int i = 0; i < c.boxesAroundIt; ++i) {
      const float angle = 6.2832f * static_cast<float>(i) / static_cast<float>(c.boxesAroundIt);
      makeBox({1.3f * std::cos(angle), 0.1f, 1.3f * std::sin(angle)}, 0.2f);
    }
    // Counts only the zone's calls about the crate, because the other boxes enter and leave the
    // same zone. It reads the log when called, so it serves before and after the move.
    auto zoneCallsFromCrate = [&](ContactRecorder::Call::Kind kind) {
      int n = 0;
      for (const auto& call : zone.calls) n += call.kind == kind && call.other == crateCollider;
      return n;
    };
    scene.RunFor(2.0);
    EXPECT_EQ(zoneCallsFromCrate(ContactRecorder::Call::Enter), 1);
    EXPECT_EQ(crate.Enters(), 1);
    EXPECT_EQ(crate.Collisions(), 1 + c.boxesOnCrate) << "the ground and each box, once";
    EXPECT_EQ(zone.Enters(), 1 + c.boxesOnCrate + c.boxesAroundIt);
    EXPECT_EQ(zone.Exits(), 0);

    // The moved zone spans x 8 to 12, and no box is further out than about 1.4, so all overlaps
    // end at once.
    zoneObject.GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    scene.RunFor(0.5);
    EXPECT_EQ(zoneCallsFromCrate(ContactRecorder::Call::Exit), 1);
    EXPECT_EQ(crate.Exits(), 1);
    EXPECT_EQ(zone.Exits(), zone.Enters()) << "every body leaves the moved zone, once";
    // Still 1 after the move: ending the overlap must not produce another enter for the crate.
    EXPECT_EQ(zoneCallsFromCrate(ContactRecorder::Call::Enter), 1);
  }
}

// Covers two ways of taking a collider out: deactivating the box's whole object, and disabling
// only the ground's collider component.
TEST_F(PhysicsContactsTest, ADisabledColliderStopsCollidingAtOnceAndEntersAgainWhenEnabled) {
  BoxCollider& ground = MakeGround();
  Rigidbody& box = MakeBox("Box", {0.0f, 0.1f, 0.0f});
  BoxCollider& trigger = MakeTrigger("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto& zone = trigger.GetObject().AddComponent<ContactRecorder>();
  world.RunFor(3.0);
  ASSERT_TRUE(box.IsSleeping());
  ASSERT_EQ(zone.Enters(), 1);

  box.GetObject().SetActive(false);
  // Checked before any step runs: deactivation takes the body out immediately.
  EXPECT_FALSE(box.InPhysics());
  world.RunFor(0.2);
  EXPECT_EQ(zone.Exits(), 0) << "a deactivated collider leaves silently";
  box.GetObject().SetActive(true);
  world.RunFor(0.2);
  // Since the overlap was forgotten on deactivation, the box counts as a new arrival although it
  // did not move.
  EXPECT_EQ(zone.Enters(), 2);

  ground.SetEnabled(false);
  world.RunFor(0.5);
  EXPECT_LT(PositionOf(box).y, -0.5f) << "the sleeping box is woken and falls";
}

}  // namespace
}  // namespace engine::physics_test
