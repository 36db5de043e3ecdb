/*
 * Offers a drag to the pressed object first, then climbs parent by parent until taken.
 */
#include "engine/ui/DragHandler.h"

#include "engine/scene/Object.h"

namespace engine {

bool SendDrag(Object& pressed, const glm::vec2& delta) {
  bool taken = false;
  for (Transform* t = &pressed.GetTransform(); t; t = t->Parent()) {
    for (const auto& c : t->GetObject().Components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<DragHandler*>(c.get())) {
        handler->OnDrag(delta);
        taken = true;
      }
    }
    // Tested after the component loop, so handlers sharing one object all receive it.
    if (taken) return true;
  }
  return false;
}

}  // namespace engine
