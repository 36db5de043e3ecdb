#pragma once
// The 3D physics service of a World, on Bullet. Install it once per world:
//   auto& physics = world.Install(std::make_unique<engine::PhysicsWorld>(world));
// Then Rigidbody and Collider components (BoxCollider, SphereCollider, ...) join it while
// they are enabled; the bodies of a scene are built when it has loaded. The world runs one
// physics step per fixed step (World::PhysicsStep, 0.02 s of game time, so the step follows
// the time scale). Each step: bodies and
// colliders enabled since the last step are built, kinematic bodies, triggers and static
// colliders take their pose from their transforms, Bullet steps once, dynamic bodies write
// their pose back, then contact callbacks run on the components of the objects involved:
// OnTriggerEnter/OnTriggerExit(Collider& other) and OnCollisionEnter(const Collision&), on
// the collider's object and, when different, on its body's object. Both sides are told.
//
// Callbacks may create, disable and destroy objects: a collider that is disabled or
// destroyed leaves the physics at once and gets no further callbacks; its overlaps end
// silently (no exit is reported for it, on either side).
//
// Contacts are counted per pair of bodies: a body made of several colliders reports one
// enter (and for triggers one exit) per other body, naming the collider that touched first.
// Triggers notice dynamic and kinematic bodies, not static colliders or other triggers;
// static and kinematic colliders do not collide with each other.
//
// Resting dynamic bodies fall asleep after about two seconds (Bullet's deactivation); a
// touch, a force or a hole opening wakes them. A pile asleep for a further second, touching
// nothing awake, leaves Bullet's world and costs nothing per step; it comes back, asleep,
// before anything could touch it (a body, trigger or opening near it, an overlap query, a
// force). A ray finds it where it lies.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class HoleOpening;
namespace detail {
struct BulletWorld;
class BodyRegistry;
class CollisionFilter;
class ContactTracker;
class HoleOpenings;
}  // namespace detail

class PhysicsWorld {
 public:
  /// Subscribes to the world's fixed step and takes in the colliders and bodies already enabled.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// World gravity; (0, -9.81, 0) by default.
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // ---- Layers ---------------------------------------------------------------------------
  /// Whether colliders on layers a and b (0..31) collide and trigger; every pair does by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // ---- Queries (they see every collider enabled so far) --------------------------------
  /// Nearest collider on a layer in `mask` along the ray; direction need not be unit length.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  /// Colliders on a layer in `mask` whose shapes overlap the sphere, each once, in a fixed order.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  /// Rigidbody::AddExplosionForce on every dynamic body on a layer in `mask` that overlaps the sphere.
  void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                         LayerMask mask = kAllLayers, ForceMode mode = ForceMode::Force);

  // ---- Hole openings ---------------------------------------------------------------------
  // An opening is a circle in the ground (colliders marked SetGround). A dynamic body whose
  // horizontal footprint (the larger half-extent of its bounding box) fits within the
  // radius and whose centre is over the circle passes through the ground there; once its
  // centre has sunk below the ground's top it keeps falling even if the opening moves away,
  // until it is wholly above the ground again. A body that does not fit rests on the ground
  // and bridges the opening. Sleeping bodies at the opening are woken every step. The
  // HoleOpening component drives one from an object; these calls drive one directly.
  /// Opens a hole at (x, z) = centerXZ; returns its handle.
  HoleOpeningId AddHoleOpening(const glm::vec2& centerXZ, float radius);
  /// Moves or resizes an opening; an unknown handle is ignored.
  void SetHoleOpening(HoleOpeningId id, const glm::vec2& centerXZ, float radius);
  /// Closes an opening; an unknown handle is ignored.
  void RemoveHoleOpening(HoleOpeningId id);
  /// Centre and radius of an opening; false for an unknown handle.
  bool GetHoleOpening(HoleOpeningId id, glm::vec2& centerXZ, float& radius) const;

  // ---- Inspection ------------------------------------------------------------------------
  /// Physics steps run so far.
  std::int64_t StepCount() const { return _stepCount; }
  /// Bodies in the world (rigid bodies, static colliders, triggers).
  std::size_t BodyCount() const;
  /// Dynamic bodies that are awake.
  std::size_t AwakeBodyCount() const;
  /// Resting bodies kept out of Bullet's world until something comes near them: a pile that
  /// has slept a second, touching nothing awake, costs nothing per step. They count as bodies.
  std::size_t DormantBodyCount() const;
  /// Pairs of bodies in contact or overlap right now.
  std::size_t ContactCount() const;
  /// Calls fn for every dynamic body the last step moved: a walk that costs what the awake
  /// bodies cost, not what all bodies do.
  void ForEachAwakeBody(const std::function<void(Rigidbody&)>& fn) const;
  /// Calls fn for every collider in the physics world (for debug drawing).
  void ForEachCollider(const std::function<void(Collider&)>& fn) const;
  /// Builds what was enabled or changed since the last step; steps and queries do it themselves.
  void Sync();

  /// Runs one step of dt seconds; the world's fixed step calls this. Not from inside a
  /// physics callback.
  void Step(float dt);

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class HoleOpening;

  detail::BodyRegistry& Registry() { return *_registry; }
  HoleOpeningId AddFollowingOpening(HoleOpening& component);

  void AdoptEnabledComponents();

  World* _world;
  // Construction order: Bullet's world refers to the filter, contacts and openings.
  std::unique_ptr<detail::CollisionFilter> _filter;
  std::unique_ptr<detail::ContactTracker> _contacts;
  std::unique_ptr<detail::HoleOpenings> _holes;
  std::unique_ptr<detail::BulletWorld> _bullet;
  std::unique_ptr<detail::BodyRegistry> _registry;
  Connection _stepConnection;
  Connection _sceneConnection;
  std::int64_t _stepCount = 0;
  bool _stepping = false;
};

}  // namespace engine
