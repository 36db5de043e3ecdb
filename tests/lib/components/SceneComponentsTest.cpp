/*
 * Runs small scene components in a real world with physics: movers and turners, activators and
 * randomizers, trigger zones, a ragdoll switch and a click detector. Where a component needs its
 * fields when it wakes, the test creates and fills it inside world.Build, then lets frames or
 * simulated time pass and checks objects, events or lists. Zone tests put a kinematic visitor
 * inside a trigger box, and the click test sends mouse presses through a PlayerInput. The derived
 * fixtures add a scene that is rebuilt for each case and a walker that already carries a status.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "flow/progression/LevelProgression.h"
#include "lib/components/ClickDetector.h"
#include "lib/components/ObjectRandomizer.h"
#include "lib/components/PositionChanger.h"
#include "lib/components/ProgressionBasedActivator.h"
#include "lib/components/RagdollHandler.h"
#include "lib/components/RotationChanger.h"
#include "lib/components/SceneCleanup.h"
#include "lib/components/TriggerStatusGiver.h"
#include "tests/lib/input/PointerFixture.h"

namespace {

using namespace Taloro::Components;

class SceneComponentsTest : public testing_support::PointerFixture {
 protected:
  engine::Object& Mark(const glm::vec3& at) {
    engine::Object& o = world.CreateObject("Mark");
    o.GetTransform().SetPosition(at);
    return o;
  }
  // Both ranges have equal ends, so a value picked from them is fixed: the 2 units take 0.5
  // seconds at speed 4, and a rest lasts 0.25. The times in the mover tests are worked out from
  // these numbers.
  PositionChanger& MakeChanger(bool looping, bool resetOnFinish) {
    PositionChanger* made = nullptr;
    world.Build([&] {
      engine::Object& start = Mark({0, 0, 0});
      engine::Object& end = Mark({2, 0, 0});
      made = &world.CreateObject("Mover").AddComponent<PositionChanger>();
      made->SetData(start, end);
      made->_isLooping = looping;
      made->_resetOnFinish = resetOnFinish;
      made->_moveSpeedRange = {4.0f, 4.0f};
      made->_restDurationRange = {0.25f, 0.25f};
    });
    return *made;
  }
};

TEST_F(SceneComponentsTest, ANonLoopingMoverStopsAtItsTargetSilently) {
  auto& mover = MakeChanger(false, false);
  int reached = 0;
  mover.OnPositionReached.Add([&] { ++reached; });
  // Four times as long as the trip takes, so the mover has long arrived. Without looping the
  // arrival raises no event.
  Simulate(2.0);
  EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 2.0f);
  EXPECT_EQ(reached, 0);
}

TEST_F(SceneComponentsTest, ALoopingMoverWithResetJumpsBackAfterEachArrivalAndRestsBeforeGoingAgain) {
  auto& mover = MakeChanger(true, true);
  int reached = 0;
  mover.OnPositionReached.Add([&] { ++reached; });
  Simulate(0.52);  // 2 units at 4 per second: there, and back at the start
  EXPECT_EQ(reached, 1);
  EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 0.0f);
  // The clock is now at about 0.72, still short of the 0.75 at which the rest ends.
  Simulate(0.2);  // resting
  EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 0.0f);
  // At about 0.92 the mover has been under way again for some 0.17 seconds, roughly 0.7 units,
  // which clears the 0.1 limit with room to spare.
  Simulate(0.2);
  EXPECT_GT(mover.GetTransform().Position().x, 0.1f) << "towards the end again";
  // Disabled in the middle of a trip, the mover has to stay exactly where it is, hence the
  // comparison without a tolerance.
  mover.SetEnabled(false);
  const float x = mover.GetTransform().Position().x;
  Simulate(0.2);
  EXPECT_EQ(mover.GetTransform().Position().x, x);
}

TEST_F(SceneComponentsTest, ALoopingMoverWithoutResetShuttles) {
  auto& mover = MakeChanger(true, false);
  int reached = 0;
  mover.OnPositionReached.Add([&] { ++reached; });
  // Out, rest and back, with a little slack for whole frames. The time ends inside the second
  // rest, so the mover is read while it stands at the start.
  Simulate(0.52 + 0.25 + 0.52);
  EXPECT_EQ(reached, 2);
  EXPECT_NEAR(mover.GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(SceneComponentsTest, RotationChangerTurnsAtItsSpeedAndLoops) {
  RotationChanger* turner = nullptr;
  world.Build([&] {
    engine::Object& a = Mark({0, 0, 0});
    engine::Object& b = Mark({0, 0, 0});
    b.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    turner = &world.CreateObject("Turner").AddComponent<RotationChanger>();
    turner->_startingLocation = a.SelfRef();
    turner->_endLocation = b.SelfRef();
    turner->_isLooping = true;
    // A quarter turn at 180 degrees per second takes half a second.
    turner->_rotationSpeedRange = {180.0f, 180.0f};
  });
  int reached = 0;
  turner->OnPositionReached.Add([&] { ++reached; });
  Simulate(1.2);  // whichever end it chose first, it gets there within half a second and turns back
  EXPECT_GE(reached, 2);
  // The angle is measured from no rotation, which is the first mark's pose. A turner that goes
  // back and forth between the marks stays within 0 to 90 degrees wherever the time runs out; the
  // 0.01 allows for rounding.
  const float angle = glm::degrees(glm::angle(turner->GetTransform().Rotation()));
  EXPECT_GE(angle, -0.01f);
  EXPECT_LE(angle, 90.01f);
}

class ProgressionActivatorTest : public SceneComponentsTest {
 protected:
  // Builds a whole scene for one case, reads whether the shown object is active, then destroys
  // everything so that the next case does not meet an earlier LevelProgression. The level is
  // stored before the build, so it is there when the components wake.
  bool ActiveAt(int progressionLevel, ProgressionActivateType type) {
    Prefs().SetInt("GTAL", progressionLevel);
    engine::Object* shown = nullptr;
    world.Build([&] {
      auto& progressionObject = world.CreateObject("LevelProgression");
      progressionObject.AddComponent<Taloro::Components::Progression::LevelProgression>()._currentData =
          Taloro::Components::Progression::GameData("Level", "G", "pet", "skin", 3, 20);
      shown = &world.CreateObject("Shown");
      auto& activator = world.CreateObject("Activator").AddComponent<ProgressionBasedActivator>();
      activator._activationType = type;
      activator._availableRangesList = {{1, 3}, {7, 9}};
      activator._objectsToActivateList = {shown->SelfRef()};
    });
    Frames(1);
    // Read before the clean-up below, which destroys the object that shown points to.
    const bool active = shown->ActiveSelf();
    for (const auto& o : world.Objects())
      if (!o->IsDestroyed()) world.Destroy(*o);
    Frames(1);
    return active;
  }
};

TEST_F(ProgressionActivatorTest, CountsTheLevelsAdvancedPastTheFirst) {
  struct Case {
    int progressionLevel;  // the stored level; the first level has advanced 0
    ProgressionActivateType type;
    bool active;
  };
  // What is tested is the stored level minus one. Level 4 gives 3, the top of the range 1 to 3,
  // and level 8 gives 7, the bottom of 7 to 9, so both ends belong to a range. Level 5 gives 4, in
  // the gap between them, and level 1 gives 0, which is even but below the first range.
  const Case cases[] = {
      {1, ProgressionActivateType::Even, true},   {1, ProgressionActivateType::Odd, false},
      {2, ProgressionActivateType::Odd, true},    {4, ProgressionActivateType::Range, true},   // 3 advanced
      {8, ProgressionActivateType::Range, true},  {5, ProgressionActivateType::Range, false},  // 4 advanced
      {1, ProgressionActivateType::Range, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progressionLevel << " " << static_cast<int>(c.type));
    EXPECT_EQ(ActiveAt(c.progressionLevel, c.type), c.active);
  }
}

TEST_F(SceneComponentsTest, RandomizerKeepsOneAndAnEmptyListChangesNothing) {
  std::vector<engine::Object*> options;
  world.Build([&] {
    auto& r = world.CreateObject("Randomizer").AddComponent<ObjectRandomizer>();
    for (int i = 0; i < 4; ++i) {
      options.push_back(&world.CreateObject("Option"));
      r._objectsToRandomize.push_back(options.back()->SelfRef());
    }
    // Lets the build also wake a randomizer with nothing to choose from. It must not touch the
    // other one's options, so the count below stays at one.
    world.CreateObject("Empty").AddComponent<ObjectRandomizer>();
  });
  int active = 0;
  // Which option survives is left to chance, so only the number of active ones is checked;
  // ActiveSelf adds 1 or 0.
  for (auto* o : options) active += o->ActiveSelf();
  EXPECT_EQ(active, 1);
}

TEST_F(SceneComponentsTest, CleanupDestroysItsListOnceForItsTagOnly) {
  engine::Object& doomed = world.CreateObject("Doomed");
  engine::Object& zone = world.CreateObject("Zone");
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.SetSize(glm::vec3(2.0f));
  box.SetTrigger(true);
  zone.GetTransform().SetPosition({10, 1, 10});
  auto& cleanup = zone.AddComponent<SceneCleanup>();
  cleanup._tagToCheck = "Player";
  cleanup._objectsToDestroyList = {doomed.SelfRef()};
  // Taken while the object is alive, because the reference doomed cannot be used once the cleanup
  // has run.
  const engine::Ref<engine::Object> ref = doomed.SelfRef();

  // Creates a visitor already inside the zone. It is kinematic so that gravity does not pull it
  // out before the trigger is noticed.
  auto visitor = [&](const std::string& tag) -> engine::Object& {
    engine::Object& o = world.CreateObject("Visitor");
    o.SetTag(tag);
    o.GetTransform().SetPosition({10, 1, 10});
    o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    return o;
  };
  visitor("Enemy");
  Simulate(0.1);
  EXPECT_TRUE(ref) << "another tag destroys nothing";
  // The first visitor is still in the zone, so the tag of the one entering decides, not whether
  // the zone is empty.
  visitor("Player");
  Simulate(0.1);
  EXPECT_FALSE(ref);
  // The list is emptied after use, which leaves nothing to destroy for a later visitor with the
  // right tag.
  EXPECT_TRUE(cleanup._objectsToDestroyList.empty());
}

TEST_F(SceneComponentsTest, RagdollHandsTheBodyBetweenAnimatorAndParts) {
  Taloro::Components::RagdollHandler* ragdoll = nullptr;
  engine::Collider* mainCollider = nullptr;
  engine::Rigidbody* mainBody = nullptr;
  engine::Collider* limbCollider = nullptr;
  engine::Rigidbody* limbBody = nullptr;
  engine::Animator* animator = nullptr;
  world.Build([&] {
    engine::Object& body = world.CreateObject("Body");
    body.GetTransform().SetPosition({0, 3, 0});
    mainCollider = &body.AddComponent<engine::BoxCollider>();
    mainBody = &body.AddComponent<engine::Rigidbody>();
    animator = &body.AddComponent<engine::Animator>();
    // The limb's collider and body are never handed to the handler, unlike the main ones below, so
    // it has to find them itself.
    engine::Object& limb = world.CreateObject("Limb", &body.GetTransform());
    limbCollider = &limb.AddComponent<engine::BoxCollider>();
    limbBody = &limb.AddComponent<engine::Rigidbody>();
    ragdoll = &body.AddComponent<Taloro::Components::RagdollHandler>();
    ragdoll->_mainCollider = engine::RefOf(mainCollider);
    ragdoll->_mainRigidbody = engine::RefOf(mainBody);
    ragdoll->_animator = engine::RefOf(animator);
  });
  // Switching on comes first so that the second pass checks the way back. The main parts and the
  // limb are always opposite: with the ragdoll on, the main body is kinematic with its collider
  // and animator off, while the limb collides and moves freely; off reverses all five.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    ragdoll->SetRagdollActive(on);
    EXPECT_EQ(mainBody->IsKinematic(), on);
    EXPECT_EQ(mainCollider->Enabled(), !on);
    EXPECT_EQ(animator->Enabled(), !on);
    EXPECT_EQ(limbCollider->Enabled(), on);
    EXPECT_EQ(limbBody->IsKinematic(), !on);
  }
}

// A receiver that writes down the names of the statuses it holds. A status given twice would show
// as two entries, but one removal erases all entries of that name.
class Carrier : public engine::Component, public Taloro::StatusSystem::IStatusable {
 public:
  void AddStatus(const Taloro::StatusSystem::StatusBase& s) override { statuses.push_back(s.StatusName); }
  void RemoveStatus(const Taloro::StatusSystem::StatusBase& s) override { std::erase(statuses, s.StatusName); }
  std::vector<std::string> statuses;
};

class StatusGiverTest : public SceneComponentsTest {
 protected:
  // The walker is created inside the zone and a short time is simulated, so the tests start with
  // the status already given.
  StatusGiverTest() {
    auto slow = std::make_shared<Taloro::StatusSystem::SlowStatus>();
    slow->StatusName = "Slow";
    zone = &world.CreateObject("Mud");
    auto& box = zone->AddComponent<engine::BoxCollider>();
    box.SetSize(glm::vec3(2.0f));
    box.SetTrigger(true);
    zone->GetTransform().SetPosition({10, 1, 10});
    giver = &zone->AddComponent<Taloro::StatusSystem::TriggerStatusGiver>();
    giver->_status = slow;
    walker = &world.CreateObject("Walker");
    walker->GetTransform().SetPosition({10, 1, 10});
    walker->AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));
    walker->AddComponent<engine::Rigidbody>().SetKinematic(true);
    carrier = &walker->AddComponent<Carrier>();
    Simulate(0.1);
  }
  engine::Object* zone = nullptr;
  engine::Object* walker = nullptr;
  Taloro::StatusSystem::TriggerStatusGiver* giver = nullptr;
  Carrier* carrier = nullptr;
};

TEST_F(StatusGiverTest, GivesOnEntryAndTakesBackOnExit) {
  EXPECT_EQ(carrier->statuses, std::vector<std::string>{"Slow"});
  // Both the transform and the physics body are moved, so neither still holds the old place when
  // the next step runs. The zone covers 9 to 11 in x and z, well away from the new position.
  walker->GetTransform().SetPosition({0, 1, -10});
  walker->GetComponent<engine::Rigidbody>()->SetPosition({0, 1, -10});
  Simulate(0.1);
  EXPECT_TRUE(carrier->statuses.empty());
}

TEST_F(StatusGiverTest, AGiverSwitchedOffOrDestroyedTakesItsStatusBack) {
  // The order matters: the first pass leaves the zone switched off, and the second switches it on
  // again, which gives the status anew to the walker still standing inside, before destroying it.
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    if (destroy) {
      zone->SetActive(true);
      Simulate(0.1);
      ASSERT_EQ(carrier->statuses, std::vector<std::string>{"Slow"});
      world.Destroy(*zone);
    } else {
      zone->SetActive(false);
    }
    Simulate(0.1);
    EXPECT_TRUE(carrier->statuses.empty());
  }
}

TEST_F(SceneComponentsTest, ClickDetectorReportsClickablesOnlyWhileOn) {
  using namespace Taloro::Managers::ClickDetector;
  auto& input = world.CreateObject("Input").AddComponent<Taloro::Player::PlayerInput>();
  input._type = InputType::PC;
  ClickDetector* detector = nullptr;
  world.Build([&] {
    detector = &world.CreateObject("Clicks").AddComponent<ClickDetector>();
    detector->_playerInput = engine::RefOf(&input);
    // The mask holds layer 3 only, so the ground on layer 8 is not a candidate for a click.
    detector->_clickableLayer = engine::LayerBit(3);
  });
  engine::Object& coin = world.CreateObject("Coin");
  coin.SetLayer(3);
  coin.GetTransform().SetPosition({2, 0.5f, 2});
  coin.AddComponent<engine::BoxCollider>();
  auto& clickable = coin.AddComponent<Clickable>();
  engine::Object& rock = world.CreateObject("Rock");
  rock.SetLayer(3);
  // On the clickable layer but without a Clickable, so a hit on it must not be reported.
  rock.GetTransform().SetPosition({-3, 0.5f, -2});
  rock.AddComponent<engine::BoxCollider>();
  std::vector<Clickable*> clicked;
  detector->OnClickDetectedEvent.Add([&](Clickable* c) { clicked.push_back(c); });

  MouseDown(ScreenOf({2, 0.5f, 2}));
  MouseUp(ScreenOf({2, 0.5f, 2}));
  EXPECT_TRUE(clicked.empty()) << "detection is off at first";
  detector->SetClickDetectionActive(true);
  // Clicks the rock, then bare ground, then the coin. Only the coin may be reported, and just
  // once; the earlier click on it, made while detection was off, must not turn up late.
  for (const glm::vec3 at : {glm::vec3(-3, 0.5f, -2), glm::vec3(8, 0, 8), glm::vec3(2, 0.5f, 2)}) {
    MouseDown(ScreenOf(at));
    MouseUp(ScreenOf(at));
  }
  EXPECT_EQ(clicked, std::vector<Clickable*>{&clickable});
}

}  // namespace
