#pragma once
// A box, centred on Center(), of Size() in local units (before scale).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  ShapeKind Kind() const override { return ShapeKind::Box; }
  /// Full edge lengths in local units; 1 × 1 × 1 by default.
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size);

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace engine
