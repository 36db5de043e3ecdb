/*
 * Stores a sphere's radius and reports each change through ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

}  // namespace engine
