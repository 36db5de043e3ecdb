/*
 * Raises its object once by a set distance, then destroys it.
 */
#include "hole/feedback/FloatingObject.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

void FloatingObject::Start() {
  engine::World& world = GetWorld();
  engine::Object& self = GetObject();
  engine::Tweens::Of(world)
      .LocalMoveY(self, GetTransform().LocalPosition().y + _floatDistance, _duration)
      .OnComplete([&world, ref = self.SelfRef()] {
        // The object may already be gone on completion, so the captured reference is tested first.
        if (ref) world.Destroy(*ref);
      });
}
