#pragma once
// The convex hull of a set of points in local space (offset by Center()), scaled per axis.
// An empty point list is reported in the log and collides as a small sphere at Center().
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider : public Collider {
 public:
  ShapeKind Kind() const override { return ShapeKind::Convex; }
  /// Hull points in local units; empty by default.
  const std::vector<glm::vec3>& Points() const { return _points; }
  void SetPoints(std::vector<glm::vec3> points);

 private:
  std::vector<glm::vec3> _points;
};

}  // namespace engine
