/*
 * Turns catalog entries into templates: AddBonusGameModels stores in the kinds closures that build
 * a model from their own copy of the data when called with a world.
 */
#include "hole/food/BonusModels.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "hole/food/CollectableModel.h"
#include "hole/food/FinishSceneInsurance.h"
#include "hole/food/FoodFactory.h"

namespace finishing {

engine::Template MakeBonusGameModel(const CollectableData& kind) {
  // Without the template itself: a copy holding its own model would never be freed.
  CollectableData shape = kind;
  shape.BonusGameModel = nullptr;
  return [shape](engine::World& world) -> engine::Object& {
    engine::Object& root = world.CreateObject(std::string(ToString(shape.Type)) + "Model");
    // FinishSceneInsurance compares this tag before it calls its handler.
    root.SetTag(FinishSceneInsurance::kModelTag);
    root.AddComponent<engine::Rigidbody>().SetMass(shape.Mass);
    scenes::AddFoodCollider(root, shape.Collider);
    scenes::AddFoodParts(world, root, shape);
    root.AddComponent<CollectableModel>();
    return root;
  };
}

void AddBonusGameModels(CollectableCatalog& catalog) {
  // All() is read-only, so the writable entry is found again by type; the vector keeps its size
  // during the loop.
  for (const CollectableData& data : catalog.All())
    if (CollectableData* kind = catalog.Find(data.Type)) kind->BonusGameModel = MakeBonusGameModel(*kind);
}

}  // namespace finishing
