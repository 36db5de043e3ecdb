// Activation, the drop of one model per frame, the squeeze count and the end of the scene.
#include <algorithm>
#include <map>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "tests/finishing/scene/FinishingStateFixture.h"

namespace finishing_test {
namespace {

class FinishingStateDropTest : public FinishingStateFixture {
 protected:
  // Activates with an empty map and follows the states to the end. Activate sets Warmup, the 1X
  // title and an empty slider at once; the first frame then writes its own title and slider value.
  // Expects expectedTrigger to be the pet's only trigger.
  void ExpectNothingSwallowedEndsAtOnce(const std::string& expectedTrigger) {
    const double start = world.GetTime().time;
    state->Activate({});
    EXPECT_EQ(state->CurrentState(), FinishingStateType::Warmup);
    EXPECT_EQ(speedTitle->Text(), "1X");
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    Frames(1);
    EXPECT_EQ(speedTitle->Text(), "1.0X");
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);

    while (state->CurrentState() == FinishingStateType::Warmup && world.GetTime().time - start < 2.0) Frames(1);
    // The small tolerance covers rounding in the summed frame times. The loop above gives up after
    // 2 s, so a warmup that never ends fails here instead of hanging.
    EXPECT_GE(world.GetTime().time - start, FinishingState::kDropStartDelay - 1e-6);
    // With nothing to drop, Executing is still entered and lasts one frame; the end is raised on
    // the next.
    EXPECT_EQ(state->CurrentState(), FinishingStateType::Executing);
    EXPECT_EQ(finishedEvents, 0);

    Frames(1);
    EXPECT_EQ(state->CurrentState(), FinishingStateType::Finished);
    EXPECT_EQ(state->SpawnedAmount(), 0);
    EXPECT_EQ(finishedEvents, 1);
    EXPECT_FALSE(petAnimator->GetBool("IsEating"));
    EXPECT_EQ(petAnimator->TriggerHistory(), std::vector<std::string>{expectedTrigger});
    EXPECT_TRUE(hiddenPetAnimator->TriggerHistory().empty());
    EXPECT_FALSE(tapTitle->GetObject().ActiveSelf());
    EXPECT_EQ(sound->plays, 0);
    // Further frames in Finished must not raise the event a second time.
    Frames(30);
    EXPECT_EQ(finishedEvents, 1);
  }
};

TEST_F(FinishingStateDropTest, NothingSwallowedEndsOnTheNextFrameAndThePetFailsWhenTheLevelIsNotWon) {
  MakeScene();
  ExpectNothingSwallowedEndsAtOnce("Fail");
}

TEST_F(FinishingStateDropTest, NothingSwallowedEndsOnTheNextFrameAndThePetWinsWhenTheControllerDecidesWin) {
  // Set before the scene is made; apart from this and the expected trigger, the run is the same as
  // in the test above.
  winOnFinish = true;
  MakeScene();
  ExpectNothingSwallowedEndsAtOnce("Win");
}

// The scene ends when the squeezed count reaches the number swallowed, not when the last model has
// dropped: after all five drops it is still Executing, and only the fifth squeeze finishes it.
TEST_F(FinishingStateDropTest, ThreeApplesAndTwoPizzasDropOnePerFrameAndTheFifthSqueezeEnds) {
  MakeScene();
  CatchNothing();
  std::map<CollectableType, std::int32_t> swallowed{{CollectableType::Apple, 3}, {CollectableType::Pizza, 2}};
  ActivateAndRunToFirstDrop(swallowed);
  // Changed after activation; the drop must go on with the amounts it was given, or more than five
  // models would appear.
  swallowed[CollectableType::Apple] = 50;  // the hole's later changes do not matter

  std::vector<std::string> names;
  // The helper stops with the first model already out, so the count equals the loop number before
  // each frame is run. Kinds come in the map's key order, the apples before the pizzas.
  for (int frame = 1; frame <= 5; ++frame) {
    ASSERT_EQ(state->SpawnedAmount(), frame);
    names.push_back(Models().back()->Name());
    Frames(1);
  }
  EXPECT_EQ(state->SpawnedAmount(), 5);
  EXPECT_EQ(state->CurrentState(), FinishingStateType::Executing);
  EXPECT_EQ(names, (std::vector<std::string>{"AppleModel", "AppleModel", "AppleModel", "PizzaModel", "PizzaModel"}));

  std::vector<engine::Object*> models = Models();
  ASSERT_EQ(models.size(), 5u);
  for (engine::Object* m : models) {
    EXPECT_EQ(m->GetTransform().Parent(), nullptr);
    EXPECT_EQ(m->Tag(), "CollectableModel");
  }
  // No frame runs inside this loop. Destruction waits for the end of the frame, so the pointers
  // collected above stay readable until the last squeeze.
  for (std::size_t i = 0; i < models.size(); ++i) {
    state->SqueezeSingleObject(*models[i]);
    EXPECT_EQ(state->SqueezedCount(), i + 1);
    EXPECT_EQ(finishedEvents, i + 1 == models.size() ? 1 : 0);
    // The pet eats from the first squeeze on; the last one ends the scene and clears the flag, so
    // that step is left out.
    EXPECT_TRUE(petAnimator->GetBool("IsEating") || i + 1 == models.size());
  }
  EXPECT_EQ(state->CurrentState(), FinishingStateType::Finished);
  EXPECT_EQ(sound->plays, 5);
  EXPECT_FALSE(petAnimator->GetBool("IsEating"));
  EXPECT_EQ(petAnimator->TriggerHistory(), std::vector<std::string>{"Fail"});
  Frames(1);
  EXPECT_TRUE(Models().empty());
}

TEST_F(FinishingStateDropTest, ModelsSpawnAtTheDropPointsWithRandomRotations) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 12}});
  std::vector<glm::vec3> spawned;
  std::vector<glm::quat> rotations;
  // Each model is read in the frame it appears, before physics can move it away from its drop
  // point.
  for (int i = 0; i < 12; ++i) {
    engine::Object* m = Models().back();
    spawned.push_back(m->GetTransform().Position());
    rotations.push_back(m->GetTransform().Rotation());
    Frames(1);
  }
  int atFirst = 0;
  for (const glm::vec3& p : spawned) {
    const bool first = glm::distance(p, dropPoints[0]->GetTransform().Position()) < 1e-4f;
    const bool second = glm::distance(p, dropPoints[1]->GetTransform().Position()) < 1e-4f;
    EXPECT_TRUE(first || second);
    atFirst += first ? 1 : 0;
  }
  // Both points must have been used. If each were equally likely, all twelve models would land on
  // one point in only 2 of 4096 runs.
  EXPECT_GT(atFirst, 0);
  EXPECT_LT(atFirst, 12);
  for (const glm::quat& q : rotations) EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f);
  EXPECT_GT(std::abs(glm::dot(rotations[0], rotations[1])), 0.0f);
  // The absolute dot product of two unit quaternions is 1 when they describe the same rotation,
  // since q and -q are equal. Below 0.9999 the two differ by more than about 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(rotations[0], rotations[1])), 0.9999f);
}

TEST_F(FinishingStateDropTest, ADropPointDestroyedWhileDroppingIsNoLongerUsed) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 10}});
  world.Destroy(*dropPoints[0]);
  const glm::vec3 kept = dropPoints[1]->GetTransform().Position();
  Frames(1);
  // Starts at 1 because the first model dropped before the point was destroyed and may lie at
  // either place. The other nine must all use the point that is left.
  for (int i = 1; i < 10; ++i) {
    EXPECT_LT(glm::distance(Models().back()->GetTransform().Position(), kept), 1e-4f);
    Frames(1);
  }
  EXPECT_EQ(state->SpawnedAmount(), 10);
}

// A repeated Activate must neither restart the sequence nor add to it: three models, not six.
TEST_F(FinishingStateDropTest, ASecondActivateWhileDroppingDropsNothingMore) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Pizza, 3}});
  state->Activate({{CollectableType::Pizza, 3}});
  Simulate(2.0);
  EXPECT_EQ(state->SpawnedAmount(), 3);
  EXPECT_EQ(Models().size(), 3u);
}

// The finisher counts from LastCollectedTime, which a squeeze moves forward as a drop does, so the
// five seconds here run from the one squeeze.
TEST_F(FinishingStateDropTest, TheSafetyFinisherEndsFiveSecondsAfterTheLastDropAndALateSqueezeDoesNotEndAgain) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 2}});
  // The first frame drops the second model and the next one drops nothing, so the squeeze below
  // gets a later time than the last drop.
  Frames(2);
  ASSERT_EQ(state->CurrentState(), FinishingStateType::Executing);
  const double lastDrop = state->LastCollectedTime();
  state->SqueezeSingleObject(*Models().front());
  EXPECT_GT(state->LastCollectedTime(), lastDrop);
  const double lastSqueeze = state->LastCollectedTime();

  while (state->CurrentState() != FinishingStateType::Finished && world.GetTime().time < lastSqueeze + 6.0) Frames(1);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_GT(world.GetTime().time, lastSqueeze + FinishingState::kSafetyFinishDelay);
  // Allows a few frames, since the delay is only checked once a frame.
  EXPECT_LT(world.GetTime().time, lastSqueeze + FinishingState::kSafetyFinishDelay + 0.05);

  std::vector<engine::Object*> left = Models();
  ASSERT_EQ(left.size(), 1u);
  // A Ref turns false as soon as its object is marked destroyed, while the raw pointer can still
  // be read until the frame ends. The checks below use both.
  engine::Ref<engine::Object> late = left[0]->SelfRef();
  engine::Rigidbody* body = left[0]->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  state->SqueezeSingleObject(*left[0]);
  // Destruction is deferred to the end of the frame: the memory is still there to read.
  EXPECT_EQ(left[0]->GetTransform().LocalScale(), glm::vec3(0.0f));
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(late);
  // The late squeeze still shrinks, freezes, counts and removes the model; only the end event and
  // the pet's trigger are held back.
  EXPECT_EQ(state->SqueezedCount(), 2u);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_EQ(petAnimator->TriggerHistory().size(), 1u);
}

// Here the safety finisher ends the scene with no squeeze before it. The later squeeze is counted,
// but it must not set IsEating, as nothing would clear the flag after the end.
TEST_F(FinishingStateDropTest, APetThatNeverAteDoesNotStartEatingAfterTheEnd) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 1}});
  Simulate(FinishingState::kSafetyFinishDelay + 0.5);
  ASSERT_EQ(state->CurrentState(), FinishingStateType::Finished);
  state->SqueezeSingleObject(*Models().front());
  EXPECT_EQ(state->SqueezedCount(), 1u);
  EXPECT_FALSE(petAnimator->GetBool("IsEating"));
  EXPECT_EQ(finishedEvents, 1);
}

TEST_F(FinishingStateDropTest, KindsWithoutAModelAndMissingDropPointsAreLoggedAndTheSceneStillEnds) {
  struct Case {
    const char* name;
    bool withoutDropPoints;
    std::map<CollectableType, std::int32_t> swallowed;
    int expectedSpawned;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown kind",
       false,
       {{CollectableType::Apple, 1}, {CollectableType::Sushi_1, 2}},
       1,
       "no bonus model for Sushi_1"},
      {"no drop point", true, {{CollectableType::Apple, 2}}, 0, "no drop point"},
  };
  // Provides the drop points; each case then adds a FinishingState of its own and leaves the
  // fixture's one idle.
  MakeScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FinishingState* finishing = nullptr;
    world.Build([&] {
      finishing = &world.CreateObject(std::string("Finishing ") + c.name).AddComponent<FinishingState>();
      // Only Apple has a model, so the two Sushi_1 in the first case must be skipped and logged
      // while the apple still drops.
      finishing->_collectableDatas = {Kind(CollectableType::Apple, FoodPartShape::Box, FoodColliderShape::Box)};
      if (!c.withoutDropPoints) finishing->_dynamicDropLocations = {dropPoints[0]->SelfRef()};
    });
    // Cleared for each case, so a line logged by an earlier case cannot satisfy the check.
    Log().ClearCapture();
    finishing->Activate(c.swallowed);
    Simulate(FinishingState::kDropStartDelay + 0.1);
    EXPECT_EQ(finishing->SpawnedAmount(), c.expectedSpawned);
    EXPECT_TRUE(Log().Contains(c.logged));
    // Nothing is squeezed, so the dropped apple can never complete the count; the wait covers the
    // safety delay.
    Simulate(FinishingState::kSafetyFinishDelay + 0.1);
    EXPECT_EQ(finishing->CurrentState(), FinishingStateType::Finished);
  }
}

}  // namespace
}  // namespace finishing_test
