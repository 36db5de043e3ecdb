#pragma once
// A trigger that releases the unstable food items entering it.
#include "engine/scene/Component.h"

class UnstableCollectableActivator : public engine::Component {
 public:
  /// Only an UnstableCollectable on the collider's own object counts, not one on a parent.
  void OnTriggerEnter(engine::Collider& other) override;
};
