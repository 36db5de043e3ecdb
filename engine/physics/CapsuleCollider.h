#pragma once
// A capsule along one local axis: Height() is the full length including both caps.
// Scale: the height takes the axis's scale, the radius the larger of the other two.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  ShapeKind Kind() const override { return ShapeKind::Capsule; }
  /// Radius in local units; 0.5 by default.
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  /// Full length in local units, caps included; 2 by default (never less than two radii).
  float Height() const { return _height; }
  void SetHeight(float height);
  /// Axis the capsule runs along; Y by default.
  Axis Direction() const { return _direction; }
  void SetDirection(Axis axis);

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  Axis _direction = Axis::Y;
};

}  // namespace engine
