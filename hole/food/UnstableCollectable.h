#pragma once
// A food item frozen in place (its body kinematic) until an activator releases it with an
// upward kick that grows with the item's height.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "hole/food/Collectable.h"

class UnstableCollectable : public Collectable {
 public:
  /// Upward force per unit of world height, given for one fixed step on release.
  static constexpr float kImpulsePerHeight = 100.0f;

  void Awake() override;

  /// Makes the body dynamic and kicks it up by kImpulsePerHeight × its world height × the
  /// fixed step. Every call kicks again, also on an item already released.
  void Activate();

 private:
  engine::Ref<engine::Rigidbody> _rigidbody;
};
