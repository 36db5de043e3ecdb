#pragma once
// Internal: one collision object in the Bullet world and the components it stands for.
// A Rigidbody's colliders make one body (a compound shape when there are several or they
// are offset); a static or trigger collider is a body of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/Aabb.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

enum class BodyKind : std::uint8_t { Static, Dynamic, Kinematic, Trigger };

struct Contact;
struct PhysicsBody;

/// Hands Bullet a body's starting pose and a kinematic body's pose each step. Bullet does not
/// hand dynamic bodies' poses back through it (DynamicsWorld lists them instead).
class BodyMotionState final : public btMotionState {
 public:
  void getWorldTransform(btTransform& worldTrans) const override { worldTrans = pose; }
  void setWorldTransform(const btTransform& worldTrans) override { pose = worldTrans; }
  btTransform pose = btTransform::getIdentity();
};

struct PhysicsBody {
  BodyKind kind = BodyKind::Static;
  /// Length and head of this body's list of contacts (ContactTracker). Read for every pair
  /// on every step, so kept beside the kind, in the same cache line.
  std::uint32_t contactCount = 0;
  Contact* contacts = nullptr;
  /// The owner of a dynamic or kinematic body; for a trigger, the body it is attached to.
  Rigidbody* rigidbody = nullptr;
  /// Colliders in compound child order; exactly one for static and trigger bodies.
  std::vector<Collider*> colliders;

  // Destroyed bottom-up: the object before the shapes it uses.
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::unique_ptr<BodyMotionState> motion;
  std::unique_ptr<btCollisionObject> object;

  bool compound = false;
  /// Centre of mass in the owner object's unscaled local frame.
  glm::vec3 centerOfMass{0.0f};
  int layer = 0;
  bool alive = true;
  bool inWorld = false;
  bool dirty = false;
  bool ground = false;
  /// Latched while the body falls through a hole opening.
  bool falling = false;
  /// Last step it passed through an opening.
  std::int64_t passingStep = -1;
  /// Listed for the per-step pose sync from the transform (kinematic, trigger, static).
  bool synced = false;
  float groundTop = 0.0f;
  std::size_t index = 0;  ///< position in the registry's list of live bodies
  std::int64_t movedStep = -1;

  /// Asleep and out of the Bullet world (DormantBodies), with the box it had there.
  bool dormant = false;
  Aabb dormantBox;
  std::uint32_t dormantStamp = 0;  ///< last query that looked at it
  /// The step it was last seen falling asleep; -1 while awake or unknown.
  std::int64_t asleepSince = -1;
  std::uint32_t pileStamp = 0;  ///< last pile walk that reached it

  // Pose and scale last exchanged with the transform, to notice changes.
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// The transform's version after the last write-back (0: none since it was built or moved).
  std::uint64_t syncedVersion = 0;
  /// The basis of the last rotation written back, and that rotation as made from it: a body
  /// that did not turn keeps it. All zero (no rotation's basis) until the first write-back.
  btMatrix3x3 writtenBasis{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool IsRigid() const { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }
  btRigidBody* Rigid() const { return btRigidBody::upcast(object.get()); }
};

/// The collider of a compound child index (Bullet's part index), or the body's only one.
inline Collider* ColliderOf(const PhysicsBody& body, int childIndex) {
  if (body.colliders.empty()) return nullptr;
  if (body.compound && childIndex >= 0 && childIndex < static_cast<int>(body.colliders.size()))
    return body.colliders[static_cast<std::size_t>(childIndex)];
  return body.colliders.front();
}

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}
inline PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
  return proxy ? BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

}  // namespace engine::detail
