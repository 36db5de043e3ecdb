/*
 * Tests, widens and joins boxes, for finding bodies near one another.
 */
#pragma once
// Internal: an axis-aligned bounding box in Bullet's vectors.
#include <LinearMath/btVector3.h>

namespace engine::detail {

struct Aabb {
  btVector3 lo{0.0f, 0.0f, 0.0f};
  btVector3 hi{0.0f, 0.0f, 0.0f};

  bool Overlaps(const Aabb& o) const {
    // Bounds are inclusive: x ranges 0 to 1 and 1 to 2 overlap.
    return lo.x() <= o.hi.x() && hi.x() >= o.lo.x() && lo.y() <= o.hi.y() && hi.y() >= o.lo.y() && lo.z() <= o.hi.z() &&
           hi.z() >= o.lo.z();
  }
  Aabb Expanded(btScalar by) const {
    const btVector3 d(by, by, by);
    return {lo - d, hi + d};
  }
  // A default box holds the origin, and merging into it keeps that point inside.
  void Merge(const Aabb& o) {
    lo.setMin(o.lo);
    hi.setMax(o.hi);
  }
};

}  // namespace engine::detail
