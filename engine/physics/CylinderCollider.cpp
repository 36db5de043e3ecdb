/*
 * Each setter stores its value before reporting the change, so a rebuild reads the new dimensions.
 */
#include "engine/physics/CylinderCollider.h"

namespace engine {

void CylinderCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CylinderCollider::SetDirection(Axis axis) {
  _direction = axis;
  ShapeChanged();
}

}  // namespace engine
