// The pet's trigger and the insurance collider squeeze each dropped model once; the pet
// eats while squeezing; the bonus models the scene drops.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "tests/finishing/scene/FinishingStateFixture.h"

namespace finishing_test {
namespace {

// There is no shared SetUp: the scene tests call MakeScene themselves and then choose which
// catchers stay on, while the catalog test at the end needs just the bare world.
class FinishingStateSqueezeTest : public FinishingStateFixture {};

TEST_F(FinishingStateSqueezeTest, ModelsFallingOntoThePetAreSqueezedAndEndTheScene) {
  MakeScene();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 3}, {CollectableType::Pizza, 2}});
  Simulate(3.0);
  EXPECT_EQ(state->SpawnedAmount(), 5);
  EXPECT_EQ(state->SqueezedCount(), 5u);
  EXPECT_EQ(sound->plays, 5);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_EQ(state->CurrentState(), FinishingStateType::Finished);
  EXPECT_TRUE(Models().empty());
  EXPECT_FALSE(petAnimator->GetBool("IsEating"));
  // winOnFinish is false, so the controller does not reach Win and the pet gets the Fail trigger,
  // exactly once.
  EXPECT_EQ(petAnimator->TriggerHistory(), std::vector<std::string>{"Fail"});
}

TEST_F(FinishingStateSqueezeTest, ModelsMissingThePetAreSqueezedByTheInsuranceAtOnce) {
  MakeScene();
  // Without the trigger the models fall through to the insurance floor, which squeezes them
  // without the trigger's wait.
  petTrigger->SetEnabled(false);
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 2}});
  Simulate(3.0);
  EXPECT_EQ(state->SqueezedCount(), 2u);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_TRUE(Models().empty());
}

TEST_F(FinishingStateSqueezeTest, AModelInThePetsTriggerThatAlsoHitsTheInsuranceIsCountedOnce) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 2}});
  Frames(2);
  engine::Object& model = *Models().front();
  auto* collider = model.GetComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);

  // Starts the delayed squeeze. The insurance call below overtakes it, so when the wait runs out
  // the model has already been counted and must be skipped.
  state->OnTriggerEnter(*collider);
  EXPECT_EQ(state->SqueezedCount(), 0u) << "the trigger squeezes after a short wait";
  insurance->OnInsuranceDetected(model);
  EXPECT_EQ(state->SqueezedCount(), 1u);
  EXPECT_TRUE(petAnimator->GetBool("IsEating"));
  // Three times the delay, so a second squeeze by the pending wait would have happened by now.
  Simulate(FinishingState::kSqueezeDelay * 3);
  EXPECT_EQ(state->SqueezedCount(), 1u);
  EXPECT_EQ(sound->plays, 1);
  // One of the two apples is still falling, so the scene must not end yet.
  EXPECT_EQ(finishedEvents, 0);
  EXPECT_EQ(Models().size(), 1u);
}

TEST_F(FinishingStateSqueezeTest, ATriggerEntryOfAnAlreadySqueezedModelOrOfSomethingElseStartsNothing) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 2}});
  Frames(2);
  std::vector<engine::Object*> models = Models();
  // Fetched before the squeeze, because the squeeze destroys the model that owns this collider.
  auto* firstCollider = models[0]->GetComponent<engine::Collider>();
  state->SqueezeSingleObject(*models[0]);
  // Within the frame of its destruction the squeezed model can still report a contact.
  state->OnTriggerEnter(*firstCollider);

  engine::Object& stone = world.CreateObject("Stone");
  auto& stoneCollider = stone.AddComponent<engine::BoxCollider>();
  state->OnTriggerEnter(stoneCollider);
  Simulate(0.5);
  EXPECT_EQ(state->SqueezedCount(), 1u);
  EXPECT_EQ(sound->plays, 1);
  // A scale still at one shows that the stone was not treated as food in any way.
  EXPECT_TRUE(stone.GetTransform().LocalScale() == glm::vec3(1.0f));
}

TEST_F(FinishingStateSqueezeTest, AColliderOnAChildOfTheModelSqueezesTheWholeModel) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Pizza, 1}});
  engine::Object& model = *Models().front();
  engine::Object& part = world.CreateObject("Crust", &model.GetTransform());
  auto& partCollider = part.AddComponent<engine::BoxCollider>();
  // The collider's own object has no CollectableModel, so the state has to find the one on the
  // parent. Were just the part handled, the model would stay and the scene would not finish.
  state->OnTriggerEnter(partCollider);
  Simulate(FinishingState::kSqueezeDelay + 0.05);
  EXPECT_EQ(state->SqueezedCount(), 1u);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_TRUE(Models().empty());
}

TEST_F(FinishingStateSqueezeTest, TheInsuranceHandlerOnObjectsWithoutAModelDoesNothing) {
  MakeScene();
  CatchNothing();
  ActivateAndRunToFirstDrop({{CollectableType::Apple, 1}});
  engine::Object& stray = world.CreateObject("Stray");
  // The insurance turns away an object without a model before a squeeze is attempted, which is why
  // the pet is not eating afterwards.
  insurance->OnInsuranceDetected(stray);
  EXPECT_EQ(state->SqueezedCount(), 0u);
  EXPECT_EQ(sound->plays, 0);
  EXPECT_FALSE(stray.IsDestroyed());
  // The pet starts eating at the first squeeze attempt even when nothing is squeezed.
  EXPECT_FALSE(petAnimator->GetBool("IsEating"));
  // The cast selects the overload for model pointers. A null model is accepted there: it starts
  // the eating animation but adds no count and no sound.
  state->SqueezeSingleObject(static_cast<CollectableModel*>(nullptr));
  EXPECT_TRUE(petAnimator->GetBool("IsEating"));
}

TEST_F(FinishingStateSqueezeTest, ThePetIsTheFirstActiveAnimatorBelowThePetContent) {
  MakeScene();
  state->Activate({});
  // The lookup has happened by the time Activate returns. PetCat comes first below the content but
  // is inactive, so PetDog is taken.
  EXPECT_EQ(state->CurrentPetAnimator(), petAnimator);
}

TEST_F(FinishingStateSqueezeTest, WithoutAnActivePetTheSceneStillEndsAndSaysSo) {
  MakeScene();
  // Now both pets are inactive. This has to come before Activate, which picks the pet.
  petAnimator->GetObject().SetActive(false);
  state->Activate({{CollectableType::Apple, 1}});
  EXPECT_EQ(state->CurrentPetAnimator(), nullptr);
  EXPECT_TRUE(Log().Contains("no active pet"));
  // The pet's trigger belongs to the state's object and not to the pet, so the apple is still
  // caught and the scene finishes without an animator.
  Simulate(3.0);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_TRUE(hiddenPetAnimator->TriggerHistory().empty());
}

TEST_F(FinishingStateSqueezeTest, EveryCatalogKindGetsATaggedBonusModelWithBodyColliderPartsAndMarker) {
  CollectableCatalog catalog;
  ASSERT_TRUE(CollectableCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/food/kinds.json", catalog));
  // The bonus models are added to the catalog in a step of their own after loading. Without it the
  // check on BonusGameModel below would fail.
  finishing::AddBonusGameModels(catalog);
  // A fixed count, so adding or removing a kind in kinds.json means changing this number too.
  ASSERT_EQ(catalog.All().size(), 64u);
  for (const CollectableData& kind : catalog.All()) {
    SCOPED_TRACE(ToString(kind.Type));
    ASSERT_TRUE(static_cast<bool>(kind.BonusGameModel));
    engine::Object& model = world.Instantiate(kind.BonusGameModel, {0.0f, 50.0f, 0.0f});
    // The tag has to be the constant that the insurance declares, so that the two sides cannot
    // drift apart.
    EXPECT_EQ(model.Tag(), FinishSceneInsurance::kModelTag);
    ASSERT_NE(model.GetComponent<engine::Rigidbody>(), nullptr);
    // A kinematic body would not fall, and the model would hang at its drop point.
    EXPECT_FALSE(model.GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_NE(model.GetComponent<engine::Collider>(), nullptr);
    EXPECT_NE(model.GetComponent<CollectableModel>(), nullptr);
    EXPECT_EQ(model.GetComponentsInChildren<engine::MeshRenderer>().size(), kind.Parts.size());
    // Removed at once so that the models do not pile up at the same spot over the loop.
    world.Destroy(model);
  }
}

}  // namespace
}  // namespace finishing_test
