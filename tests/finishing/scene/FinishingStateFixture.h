/*
 * Builds a small finishing scene in code and hands tests direct pointers to its objects. MakeScene
 * creates the whole scene inside one world.Build call, so the references on FinishingState are
 * filled in before its creation hooks run, then listens for the finished event and lets level time
 * pass. A test next activates the state, often through ActivateAndRunToFirstDrop, and reads the
 * outcome from the event counter, the sound counter and the pointers. The scene pointers are null
 * until MakeScene has run, so it has to come first.
 */
#pragma once
// A finishing scene as a level builds it: the level controller, haptics, the pet content
// with an inactive and an active pet, the speed slider and labels, two drop points, the
// insurance floor and the FinishingState with the pet's trigger, and apple and pizza models.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/ui/Widgets.h"
#include "finishing/scene/FinishingState.h"
#include "flow/state/GameStateMachine.h"
#include "hole/food/BonusModels.h"
#include "services/haptics/HapticSystem.h"
#include "tests/support/WorldFixture.h"

namespace finishing_test {

using Taloro::StateManagement::GameState;
using Taloro::StateManagement::GameStateMachine;

class CountingSound : public Taloro::Managers::AudioSystem::AudioFileBase {
 public:
  void Play() const override { ++plays; }
  // Mutable because Play is const in the audio base class and still has to count.
  mutable int plays = 0;
};

inline CollectableData Kind(CollectableType type, FoodPartShape part, FoodColliderShape collider) {
  CollectableData d;
  d.Type = type;
  d.Parts = {FoodPart{part, glm::vec3(0.4f), glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0.0f), glm::vec4(1.0f)}};
  d.Collider = FoodCollider{collider, glm::vec3(0.4f), glm::vec3(0.0f, 0.2f, 0.0f)};
  // Made last, because the model is built from the data as it stands at this moment: parts and
  // collider must already be set.
  d.BonusGameModel = finishing::MakeBonusGameModel(d);
  return d;
}

class FinishingStateFixture : public testing_support::WorldFixture {
 protected:
  /// The level has been played for a while before the finishing scene starts.
  static constexpr double kLevelPlayTime = 30.0;

  FinishingStateFixture() {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    auto h = std::make_unique<engine::RecordingHaptics>();
    // The pointer has to be taken before the move below, which leaves h empty while the world owns
    // the recorder.
    haptics = h.get();
    world.Install<engine::HapticsDevice>(std::move(h));
  }

  /// `setup` may change the FinishingState's editor data before its creation hooks run.
  void MakeScene(const std::function<void(FinishingState&)>& setup = {}) {
    world.Build([&] {
      engine::Object& systems = world.CreateObject("Systems");
      systems.AddComponent<HapticSystem>();
      controller = &world.CreateObject("GameController").AddComponent<GameStateMachine>();
      // Each listed state gets an entry with two empty object lists, so no scene object is tied to
      // a state change.
      for (GameState s : {GameState::Warmup, GameState::Gameplay, GameState::Finishing, GameState::Fail, GameState::Win,
                          GameState::Paused})
        controller->_stateConfigurablesList.emplace_back(s, std::vector<engine::Ref<engine::Object>>{},
                                                         std::vector<engine::Ref<engine::Object>>{});

      engine::Object& pets = world.CreateObject("PetContent");
      engine::Object& hiddenPet = world.CreateObject("PetCat", &pets.GetTransform());
      hiddenPetAnimator = &hiddenPet.AddComponent<engine::Animator>();
      // The inactive pet comes before the active one, so a lookup that ignored the active flag
      // would pick the wrong animator and be noticed.
      hiddenPet.SetActive(false);
      engine::Object& pet = world.CreateObject("PetDog", &pets.GetTransform());
      petAnimator = &pet.AddComponent<engine::Animator>();

      engine::Object& ui = world.CreateObject("FinishCanvas");
      slider = &world.CreateObject("SpeedSlider", &ui.GetTransform()).AddComponent<engine::Slider>();
      speedTitle = &world.CreateObject("SpeedTitle", &ui.GetTransform()).AddComponent<engine::Label>();
      engine::Object& tap = world.CreateObject("TapTitle", &ui.GetTransform());
      tapTitle = &tap.AddComponent<engine::Label>();
      tapAnimator = &tap.AddComponent<engine::Animator>();

      for (float x : {-0.5f, 0.5f}) {
        engine::Object& p = world.CreateObject("DropPoint");
        p.GetTransform().SetPosition({x, 3.0f, 0.0f});
        dropPoints.push_back(&p);
      }

      engine::Object& floor = world.CreateObject("InsuranceFloor");
      // The floor lies below the pet's trigger, which is two units high around the origin. A model
      // falling from y = 3 therefore meets the trigger first and reaches the floor when the
      // trigger is off.
      floor.GetTransform().SetPosition({0.0f, -2.5f, 0.0f});
      insuranceCollider = &floor.AddComponent<engine::BoxCollider>();
      insuranceCollider->SetSize({20.0f, 1.0f, 20.0f});
      insurance = &floor.AddComponent<FinishSceneInsurance>();

      engine::Object& finishing = world.CreateObject("FinishingState");
      petTrigger = &finishing.AddComponent<engine::BoxCollider>();
      petTrigger->SetSize({4.0f, 2.0f, 4.0f});
      petTrigger->SetTrigger(true);
      state = &finishing.AddComponent<FinishingState>();
      state->_collectableDatas = {Kind(CollectableType::Apple, FoodPartShape::Sphere, FoodColliderShape::Sphere),
                                  Kind(CollectableType::Pizza, FoodPartShape::Cylinder, FoodColliderShape::Box)};
      state->_speedSlider = engine::RefOf(slider);
      state->_speedTitle = engine::RefOf(speedTitle);
      state->_tapTitle = engine::RefOf(tapTitle);
      state->_eatingSounds = sound;
      for (engine::Object* p : dropPoints) state->_dynamicDropLocations.push_back(p->SelfRef());
      state->_insurance = engine::RefOf(insurance);
      state->_petContent = pets.SelfRef();
      // Runs after the assignments above, so a test can override any of them.
      if (setup) setup(*state);
    });
    state->CollectionFinishedEvent.Add([this] {
      ++finishedEvents;
      // The flag is read when the event fires, so a test may set it after MakeScene, as long as
      // the scene has not finished yet.
      if (winOnFinish) controller->SetState(GameState::Win, "test");
    });
    // Game time is well past zero when a test activates the scene, so a delay counted from time
    // zero instead of from the activation would show up as an early end.
    Simulate(kLevelPlayTime);
  }

  /// For tests that squeeze by hand: dropped models fall past everything.
  void CatchNothing() {
    petTrigger->SetEnabled(false);
    insuranceCollider->SetEnabled(false);
  }

  /// Activates, then runs frames until the first model drops or the dropping ends; returns
  /// the game seconds that took.
  double ActivateAndRunToFirstDrop(const std::map<CollectableType, std::int32_t>& collectables) {
    const double start = world.GetTime().time;
    state->Activate(collectables);
    // The state check ends the loop when there is nothing to drop, and the cap of 120 frames keeps
    // a scene that is stuck from hanging the test.
    for (int i = 0; i < 120 && state->SpawnedAmount() == 0 && state->CurrentState() == FinishingStateType::Warmup; ++i)
      Frames(1);
    return world.GetTime().time - start;
  }

  /// The live dropped models, in creation order.
  std::vector<engine::Object*> Models() const {
    // The pointers are a snapshot. A squeeze destroys its model, so fetch a new list afterwards
    // instead of keeping an old one.
    std::vector<engine::Object*> out;
    for (CollectableModel* m : world.FindAll<CollectableModel>()) out.push_back(&m->GetObject());
    return out;
  }

  // Shared with the state through _eatingSounds, so plays tells how many eating sounds the scene
  // started.
  std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
  engine::RecordingHaptics* haptics = nullptr;
  GameStateMachine* controller = nullptr;
  engine::Animator* petAnimator = nullptr;
  engine::Animator* hiddenPetAnimator = nullptr;
  engine::Slider* slider = nullptr;
  engine::Label* speedTitle = nullptr;
  engine::Label* tapTitle = nullptr;
  engine::Animator* tapAnimator = nullptr;
  std::vector<engine::Object*> dropPoints;
  FinishSceneInsurance* insurance = nullptr;
  engine::BoxCollider* insuranceCollider = nullptr;
  engine::BoxCollider* petTrigger = nullptr;
  FinishingState* state = nullptr;
  int finishedEvents = 0;
  bool winOnFinish = false;
};

}  // namespace finishing_test
