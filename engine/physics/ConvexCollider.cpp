/*
 * Takes over the point list, then reports the shape change.
 */
#include "engine/physics/ConvexCollider.h"

#include <utility>

namespace engine {

void ConvexCollider::SetPoints(std::vector<glm::vec3> points) {
  _points = std::move(points);
  ShapeChanged();
}

}  // namespace engine
