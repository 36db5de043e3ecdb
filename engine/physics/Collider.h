#pragma once
// Base of the collision shapes. A collider joins the physics world while it is enabled and
// active. It belongs to the nearest enabled Rigidbody on its object or an ancestor, whose
// body it shapes together with that body's other colliders; without one it is static.
// A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing. Shapes follow the
// object's lossy scale. Layer: a collider of a body takes the body object's layer, any other
// collider its own object's; the layer is read when the collider joins (re-enable it after
// changing the layer).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsBody;
class BodyRegistry;
}  // namespace detail

/// Kind of a collider's shape, for code that draws or inspects colliders.
enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Convex };

class Collider : public Component {
 public:
  ~Collider() override;

  /// The shape this collider describes.
  virtual ShapeKind Kind() const = 0;

  /// Centre of the shape in the object's local space.
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);

  /// A trigger reports overlaps and does not push.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);

  /// Ground colliders are cut by hole openings (see PhysicsWorld::AddHoleOpening); a ground
  /// collider must be static (no Rigidbody above it).
  bool IsGround() const { return _isGround; }
  void SetGround(bool ground);

  /// The body this collider belongs to, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;
  /// Whether the collider takes part in the physics world now (enabled, active, world installed).
  bool InPhysics() const { return _physics != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  /// Subclasses call this when a shape parameter changed; the shape is rebuilt before the next step.
  void ShapeChanged();

 private:
  friend class detail::BodyRegistry;
  friend class PhysicsWorld;

  glm::vec3 _center{0.0f};
  bool _isTrigger = false;
  bool _isGround = false;

  // Physics bookkeeping, owned by the registry.
  PhysicsWorld* _physics = nullptr;
  detail::PhysicsBody* _body = nullptr;
  Rigidbody* _owner = nullptr;
  int _pendingIndex = -1;
  glm::vec3 _builtScale{1.0f};
};

}  // namespace engine
