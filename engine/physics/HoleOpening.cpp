/*
 * Registers a following opening while enabled. RemoveHoleOpening also clears _physics and _id, so
 * disabling and then destroying removes it once.
 */
#include "engine/physics/HoleOpening.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

HoleOpening::~HoleOpening() {
  if (_physics) _physics->RemoveHoleOpening(_id);
}

void HoleOpening::OnEnable() {
  if (_physics) return;
  if (auto* physics = GetWorld().Find<PhysicsWorld>()) {
    _physics = physics;
    _id = physics->AddFollowingOpening(*this);
  } else {
    GetLog().Warning("HoleOpening on \"" + GetObject().Name() + "\": no PhysicsWorld is installed");
  }
}

void HoleOpening::OnDisable() {
  if (_physics) _physics->RemoveHoleOpening(_id);
}

// Radius 0.5 at scale (2, 5, -3) gives 0.5 × 3 = 1.5; the y scale plays no part.
float HoleOpening::WorldRadius() const {
  const glm::vec3 s = GetTransform().LossyScale();
  return _radius * std::max(std::abs(s.x), std::abs(s.z));
}

}  // namespace engine
