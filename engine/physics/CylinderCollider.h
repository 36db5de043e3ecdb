#pragma once
// A cylinder along one local axis. Scale: the height takes the axis's scale, the radius
// the larger of the other two.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CylinderCollider : public Collider {
 public:
  ShapeKind Kind() const override { return ShapeKind::Cylinder; }
  /// Radius in local units; 0.5 by default.
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  /// Full length in local units; 2 by default.
  float Height() const { return _height; }
  void SetHeight(float height);
  /// Axis the cylinder runs along; Y by default.
  Axis Direction() const { return _direction; }
  void SetDirection(Axis axis);

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  Axis _direction = Axis::Y;
};

}  // namespace engine
