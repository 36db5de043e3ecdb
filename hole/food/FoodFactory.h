#pragma once
// Builds one food item from its kind: a dynamic body with the kind's collider, and one
// child renderer per visible part. The caller adds the game components.
#include <glm/glm.hpp>

#include "engine/scene/World.h"
#include "hole/food/CollectableData.h"

namespace scenes {

/// The item's root object stands at `position` (its bottom centre), turned rotationY degrees.
engine::Object& BuildFood(engine::World& world, const CollectableData& kind, const glm::vec3& position, float rotationY,
                          engine::Transform* parent = nullptr);

/// The visible parts only, under `parent` (for models that need no body of their own).
void AddFoodParts(engine::World& world, engine::Object& parent, const CollectableData& kind);

/// The kind's collider on `object`.
void AddFoodCollider(engine::Object& object, const FoodCollider& collider);

}  // namespace scenes
