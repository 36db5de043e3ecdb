/*
 * Checks the entering object's tag, then destroys the whole list.
 */
#include "lib/components/SceneCleanup.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace Taloro::Components {

void SceneCleanup::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetObject().CompareTag(_tagToCheck)) return;
  for (auto& o : _objectsToDestroyList)
    if (o) GetWorld().Destroy(*o);
  // Emptied so that a later entry finds nothing left to destroy.
  _objectsToDestroyList.clear();
}

}  // namespace Taloro::Components
