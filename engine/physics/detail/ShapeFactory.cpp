/*
 * Turns a collider and its lossy scale into a new Bullet shape that the caller owns. CreateShape
 * drops the sign of the scale once, then builds boxes and spheres itself and hands the other kinds
 * to a helper each. Round shapes have a single radius, so uneven scale across them is reduced to
 * its largest component. Nothing is kept between calls.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/Object.h"

namespace engine::detail {

namespace {

// A zero scale (an item shrunk away) must not make a degenerate shape.
constexpr float kMinExtent = 1e-4f;
// Hulls grow by their margin, so it is kept small for small food.
constexpr float kHullMargin = 0.01f;

// Drops the sign and lifts the size to kMinExtent: -2 gives 2, and 0 gives 0.0001.
float Positive(float v) { return std::max(std::abs(v), kMinExtent); }

int AxisIndex(Axis axis) { return axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2; }

/// Length along the axis and the largest scale across it.
void AxisScale(Axis axis, const glm::vec3& s, float& along, float& across) {
  const int i = AxisIndex(axis);
  along = s[i];
  // The modulo picks the two other axes: for Y, i is 1, so s[2] and s[0] are compared.
  across = std::max(s[(i + 1) % 3], s[(i + 2) % 3]);
}

std::unique_ptr<btCollisionShape> Capsule(const CapsuleCollider& c, const glm::vec3& s) {
  float along, across;
  AxisScale(c.Direction(), s, along, across);
  const float radius = Positive(c.Radius() * across);
  // The collider's height includes both caps, while Bullet wants only the part between them.
  // Radius 0.5 and height 2 along Y at scale (1, 3, 1) give a height of 6 and a cylinder of 5. A
  // height below the diameter is raised to it, which leaves a sphere.
  const float height = std::max(std::abs(c.Height()) * along, 2.0f * radius);
  const float cylinder = std::max(height - 2.0f * radius, 0.0f);
  switch (c.Direction()) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Y: return std::make_unique<btCapsuleShape>(radius, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  }
  return nullptr;
}

std::unique_ptr<btCollisionShape> Cylinder(const CylinderCollider& c, const glm::vec3& s) {
  float along, across;
  AxisScale(c.Direction(), s, along, across);
  const float radius = Positive(c.Radius() * across);
  const float half = Positive(c.Height() * along * 0.5f);
  switch (c.Direction()) {
    // Bullet takes half extents here, so the half height goes in the slot of the cylinder's axis.
    case Axis::X: return std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
    case Axis::Y: return std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
    case Axis::Z: return std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
  }
  return nullptr;
}

std::unique_ptr<btCollisionShape> Convex(const ConvexCollider& c, const glm::vec3& s, Log& log) {
  if (c.Points().empty()) {
    log.Error("ConvexCollider on \"" + c.GetObject().Name() + "\" has no points; it collides as a small sphere");
    return std::make_unique<btSphereShape>(0.01f);
  }
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounding box update, which recalcLocalAabb then does once for all
  // points.
  for (const glm::vec3& p : c.Points()) hull->addPoint(ToBt(p * s), false);
  hull->recalcLocalAabb();
  hull->setMargin(kHullMargin);
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> CreateShape(const Collider& collider, const glm::vec3& lossyScale, Log& log) {
  const glm::vec3 s = glm::abs(lossyScale);
  switch (collider.Kind()) {
    case ShapeKind::Box: {
      const glm::vec3 size = static_cast<const BoxCollider&>(collider).Size();
      const glm::vec3 half = 0.5f * glm::abs(size) * s;
      return std::make_unique<btBoxShape>(btVector3(Positive(half.x), Positive(half.y), Positive(half.z)));
    }
    case ShapeKind::Sphere: {
      const float r = static_cast<const SphereCollider&>(collider).Radius();
      // Radius 0.5 at scale (1, 2, 3) gives 1.5, the longest half axis of the stretched ball.
      return std::make_unique<btSphereShape>(Positive(r * std::max({s.x, s.y, s.z})));
    }
    case ShapeKind::Capsule: return Capsule(static_cast<const CapsuleCollider&>(collider), s);
    case ShapeKind::Cylinder: return Cylinder(static_cast<const CylinderCollider&>(collider), s);
    case ShapeKind::Convex: return Convex(static_cast<const ConvexCollider&>(collider), s, log);
  }
  return nullptr;
}

}  // namespace engine::detail
