#pragma once
// Hands a body between its animator with its main collider and body, and the physics of its
// parts (the ragdoll).
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Taloro::Components {

class RagdollHandler : public engine::Component {
 public:
  void Awake() override;
  /// True: the parts fall by physics; false: the animator and the main body take over.
  void SetRagdollActive(bool value);

  // Editor data.
  engine::Ref<engine::Collider> _mainCollider;
  engine::Ref<engine::Rigidbody> _mainRigidbody;
  engine::Ref<engine::Animator> _animator;

 private:
  std::vector<engine::Ref<engine::Collider>> _ragdollCollidersList;
  std::vector<engine::Ref<engine::Rigidbody>> _ragdollRigidbodiesList;
};

}  // namespace Taloro::Components
