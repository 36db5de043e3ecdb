/*
 * Activates held food on trigger entry; colliders whose own object has no UnstableCollectable are
 * ignored.
 */
#include "hole/food/UnstableCollectableActivator.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "hole/food/UnstableCollectable.h"

void UnstableCollectableActivator::OnTriggerEnter(engine::Collider& other) {
  if (auto* unstable = other.GetObject().GetComponent<UnstableCollectable>()) unstable->Activate();
}
