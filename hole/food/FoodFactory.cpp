/*
 * Turns a CollectableData record into scene objects. BuildFood creates the root with its rigid
 * body, then puts the collider on that same object and hangs the visible parts below it as
 * children. The parts carry renderers only, so the physical shape comes from the one collider,
 * however many parts are drawn. The two Add functions also work alone on an object the caller
 * supplies.
 */
#include "hole/food/FoodFactory.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace scenes {

namespace {

engine::PrimitiveShape ToPrimitive(FoodPartShape s) {
  switch (s) {
    case FoodPartShape::Box: return engine::PrimitiveShape::Box;
    case FoodPartShape::Sphere: return engine::PrimitiveShape::Sphere;
    case FoodPartShape::Cylinder: return engine::PrimitiveShape::Cylinder;
    case FoodPartShape::Capsule: return engine::PrimitiveShape::Capsule;
    case FoodPartShape::Cone: return engine::PrimitiveShape::Cone;
    case FoodPartShape::Torus: return engine::PrimitiveShape::Torus;
    case FoodPartShape::Wedge: return engine::PrimitiveShape::Wedge;
    case FoodPartShape::Dome: return engine::PrimitiveShape::Dome;
    case FoodPartShape::RoundedBox: return engine::PrimitiveShape::RoundedBox;
    case FoodPartShape::Frustum: return engine::PrimitiveShape::Frustum;
  }
  // Reached only by a value outside the enumeration, which is then drawn as a box.
  return engine::PrimitiveShape::Box;
}

// Ties go to X first, then Z: (2, 2, 2) gives X and (1, 2, 2) gives Z, so Y must be strictly
// longer than Z to win.
engine::Axis LongestAxis(const glm::vec3& s) {
  if (s.x >= s.y && s.x >= s.z) return engine::Axis::X;
  if (s.z >= s.y) return engine::Axis::Z;
  return engine::Axis::Y;
}

}  // namespace

void AddFoodParts(engine::World& world, engine::Object& parent, const CollectableData& kind) {
  for (const FoodPart& part : kind.Parts) {
    engine::Object& o = world.CreateObject("Part", &parent.GetTransform());
    const engine::PrimitiveShape shape = ToPrimitive(part.Shape);
    // The primitive's full extents at scale 1. Dividing the wanted size by them gives the scale: a
    // mesh 2 units wide needs 1.5 to measure 3.
    const glm::vec3 unit = engine::PrimitiveHalfExtents(shape) * 2.0f;
    o.GetTransform().SetLocalPosition(part.Offset);
    o.GetTransform().SetLocalEulerAngles(part.Rotation);
    o.GetTransform().SetLocalScale(part.Size / unit);
    o.AddComponent<engine::MeshRenderer>(shape, part.Color);
  }
}

void AddFoodCollider(engine::Object& object, const FoodCollider& c) {
  const glm::vec3 s = c.Size;
  // A shape outside these cases adds no collider.
  switch (c.Shape) {
    case FoodColliderShape::Box: {
      auto& box = object.AddComponent<engine::BoxCollider>();
      box.SetSize(s);
      box.SetCenter(c.Center);
      break;
    }
    case FoodColliderShape::Sphere: {
      auto& sphere = object.AddComponent<engine::SphereCollider>();
      // The longest side is taken as the diameter, so Size (1, 2, 1.5) gives radius 1.
      sphere.SetRadius(std::max({s.x, s.y, s.z}) * 0.5f);
      sphere.SetCenter(c.Center);
      break;
    }
    case FoodColliderShape::Cylinder: {
      auto& cyl = object.AddComponent<engine::CylinderCollider>();
      // A cylinder stands upright whatever its proportions; only the capsule below picks its axis
      // from the size.
      cyl.SetDirection(engine::Axis::Y);
      cyl.SetHeight(s.y);
      cyl.SetRadius(std::max(s.x, s.z) * 0.5f);
      cyl.SetCenter(c.Center);
      break;
    }
    case FoodColliderShape::Capsule: {
      auto& cap = object.AddComponent<engine::CapsuleCollider>();
      // The longest side sets the direction and height, the wider of the other two the diameter:
      // Size (4, 1, 2) lies along X with height 4 and radius 1.
      const engine::Axis axis = LongestAxis(s);
      cap.SetDirection(axis);
      const float length = axis == engine::Axis::X ? s.x : axis == engine::Axis::Y ? s.y : s.z;
      const float other = axis == engine::Axis::X   ? std::max(s.y, s.z)
                          : axis == engine::Axis::Y ? std::max(s.x, s.z)
                                                    : std::max(s.x, s.y);
      cap.SetRadius(other * 0.5f);
      cap.SetHeight(length);
      cap.SetCenter(c.Center);
      break;
    }
  }
}

engine::Object& BuildFood(engine::World& world, const CollectableData& kind, const glm::vec3& position, float rotationY,
                          engine::Transform* parent) {
  engine::Object& root = world.CreateObject(ToString(kind.Type), parent);
  // The position is set in world space, so the parent does not shift it, while the turn on the
  // next line is relative to the parent.
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetLocalEulerAngles({0.0f, rotationY, 0.0f});
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetMass(kind.Mass);
  AddFoodCollider(root, kind.Collider);
  AddFoodParts(world, root, kind);
  return root;
}

}  // namespace scenes
