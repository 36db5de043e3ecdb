/*
 * Each setter stores its value before reporting the change, so a rebuild reads the new shape.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  _direction = axis;
  ShapeChanged();
}

}  // namespace engine
