#include "engine/physics/detail/Footprint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {

namespace {

// Half the larger extent of the projected box along u = (cos a, 0, sin a) and v = (-sin a, 0, cos a).
float SquareHalfSize(const btVector3 (&axis)[3], float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  float alongU = 0.0f;
  float alongV = 0.0f;
  for (const btVector3& a : axis) {
    alongU += std::abs(c * a.x() + s * a.z());
    alongV += std::abs(-s * a.x() + c * a.z());
  }
  return std::max(alongU, alongV);
}

}  // namespace

float FootprintHalfSize(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const btMatrix3x3& basis = object.getWorldTransform().getBasis();
  // World directions of the shape's local axes, each scaled by its half size.
  btVector3 axis[3];
  for (int i = 0; i < 3; ++i) axis[i] = basis.getColumn(i) * half[i];
  // The smallest square around a rectangle lies along its sides or at 45° to them, so the
  // turns tried are those of each axis seen from above, and 45° from them; exact for an
  // upright item, close for a tipped one.
  constexpr float kEighth = std::numbers::pi_v<float> * 0.25f;
  float best = SquareHalfSize(axis, 0.0f);
  for (const btVector3& a : axis) {
    if (a.x() * a.x() + a.z() * a.z() < 1e-12f) continue;  // upright: no direction seen from above
    const float turn = std::atan2(a.z(), a.x());
    best = std::min({best, SquareHalfSize(axis, turn), SquareHalfSize(axis, turn + kEighth)});
  }
  return best;
}

}  // namespace engine::detail
