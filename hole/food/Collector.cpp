/*
 * Raises the collected event for a Collectable found from the entering collider's object upward;
 * other entries are ignored.
 */
#include "hole/food/Collector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "hole/food/Collectable.h"

void Collector::OnTriggerEnter(engine::Collider& other) {
  if (auto* collectable = other.GetObject().GetComponentInParent<Collectable>()) OnCollectedEvent.Raise(collectable);
}
