#pragma once
// A rigid body on a scene object: gives the object's colliders (and those of its children
// without a body of their own) mass and motion. Dynamic bodies write their pose back to
// the object's transform after every fixed step; kinematic ones follow their transform.
// The centre of mass is the centre of the colliders' bounding box.
//
// Settings may be changed at any time, also before the body joins the physics world (the
// world builds it before its next step); forces and impulses given before that are kept.
// A sleeping body is not moved by the physics and does not notice its transform being
// moved: use SetPosition/SetRotation (or WakeUp) to move one.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsBody;
class BodyRegistry;
}  // namespace detail

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  /// Mass in kilograms; 1 by default. Values not above zero are refused with a log warning.
  float Mass() const { return _mass; }
  void SetMass(float mass);

  /// A kinematic body is moved only through its transform, ignores gravity and forces,
  /// and pushes dynamic bodies.
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);

  /// Whether world gravity acts on the body; true by default.
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);

  /// Linear and angular damping per second (0 and 0.05 by default).
  float Drag() const { return _drag; }
  float AngularDrag() const { return _angularDrag; }
  void SetDrag(float linear, float angular);

  /// Velocity of the centre of mass, in world units per second.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  /// Angular velocity in radians per second (world axes).
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  /// Pushes at the centre of mass; wakes the body. Ignored by kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// Same as AddForce(impulse, ForceMode::Impulse).
  void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  /// Turns the body about its centre of mass; wakes it. Ignored by kinematic bodies.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from an explosion at `center`: full `force` at the centre, falling
  /// off linearly to nothing at `radius` (radius 0: no falloff, any distance). The centre is
  /// taken `upwardsModifier` lower for the direction, lifting bodies. Distance is measured to
  /// the body's centre of mass.
  void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  /// Puts the body to sleep (it stays still until something wakes it).
  void Sleep();
  /// Wakes the body.
  void WakeUp();
  /// Whether the body sleeps (a body not yet in the physics world does not).
  bool IsSleeping() const;

  /// Moves the body and its object at once (teleport), keeping its velocity.
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  /// World position of the centre of mass.
  glm::vec3 WorldCenterOfMass() const;

  /// Half the side of the smallest square, turned freely about the vertical, that holds the
  /// body seen from above: a hole opening of this radius or more lets it through. Negative
  /// while the body is not in the physics world.
  float FootprintHalfSize() const;

  /// Whether the body takes part in the physics world now.
  bool InPhysics() const { return _physics != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class detail::BodyRegistry;
  friend class PhysicsWorld;

  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  // Kept here while the body is not built; the built body holds the live values.
  glm::vec3 _velocity{0.0f};
  glm::vec3 _angularVelocity{0.0f};
  glm::vec3 _pendingForce{0.0f};
  glm::vec3 _pendingTorque{0.0f};
  glm::vec3 _pendingImpulse{0.0f};
  glm::vec3 _pendingTorqueImpulse{0.0f};
  bool _sleepRequested = false;

  PhysicsWorld* _physics = nullptr;
  detail::PhysicsBody* _body = nullptr;
};

}  // namespace engine
