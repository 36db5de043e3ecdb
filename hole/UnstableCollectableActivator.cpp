/*
 * Activates an UnstableCollectable when its collider enters this trigger; objects without that
 * component are ignored.
 */
#include "hole/UnstableCollectableActivator.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "hole/UnstableCollectable.h"

void UnstableCollectableActivator::OnTriggerEnter(engine::Collider& other) {
  if (auto* unstable = other.GetObject().GetComponent<UnstableCollectable>()) unstable->Activate();
}
