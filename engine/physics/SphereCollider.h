#pragma once
// A sphere centred on Center(). Under non-uniform scale it takes the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ShapeKind Kind() const override { return ShapeKind::Sphere; }
  /// Radius in local units; 0.5 by default.
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius = 0.5f;
};

}  // namespace engine
