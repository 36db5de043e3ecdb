/*
 * Collects the colliders and bodies under the object once, in Awake, then switches them opposite
 * to the main collider, main body and animator. Parts added later are not covered.
 */
#include "lib/components/RagdollHandler.h"

#include "engine/scene/Object.h"

namespace Taloro::Components {

void RagdollHandler::Awake() {
  for (auto* c : GetObject().GetComponentsInChildren<engine::Collider>(true))
    _ragdollCollidersList.push_back(engine::RefOf(c));
  for (auto* b : GetObject().GetComponentsInChildren<engine::Rigidbody>(true))
    _ragdollRigidbodiesList.push_back(engine::RefOf(b));
}

void RagdollHandler::SetRagdollActive(bool value) {
  if (_mainRigidbody) _mainRigidbody->SetKinematic(value);
  if (_mainCollider) _mainCollider->SetEnabled(!value);
  if (_animator) _animator->SetEnabled(!value);
  // The search in Awake can also pick up the main collider, which must keep the state set above.
  for (auto& c : _ragdollCollidersList)
    if (c && c != _mainCollider) c->SetEnabled(value);
  for (auto& b : _ragdollRigidbodiesList)
    if (b && b != _mainRigidbody) b->SetKinematic(!value);
}

}  // namespace Taloro::Components
