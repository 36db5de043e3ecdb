/*
 * Turns the object about its local z axis and adds the same degrees, unwrapped, to the pending
 * sweep.
 */
#include "engine/physics2d/Body2D.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace engine {

void Body2D::Rotate(float degrees) {
  Transform& t = GetTransform();
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
  _pendingTurn += degrees;
}

}  // namespace engine
