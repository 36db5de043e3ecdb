#pragma once
// A food item in a level: a scene object with a physics body and colliders whose kind and
// reward come from its CollectableData asset.
#include "engine/scene/Component.h"
#include "hole/food/CollectableData.h"

class Collectable : public engine::Component {
 public:
  ~Collectable() override;

  /// The asset of this item's kind; set by the scene. The catalog that owns the assets
  /// outlives every level scene.
  const CollectableData* Data = nullptr;
};
