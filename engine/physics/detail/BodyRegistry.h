#pragma once
// Internal: the bodies of a physics world and the components they stand for. Components
// join and leave at any time between steps; joining is settled in Flush (before every
// step and query), leaving takes effect at once: the body is marked dead, which the pair
// filter and queries respect, and it leaves Bullet at the next Flush.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/DormantBodies.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace engine {
class PhysicsWorld;
class Log;
}  // namespace engine

namespace engine::detail {

struct BulletWorld;
class ContactTracker;

class BodyRegistry {
 public:
  BodyRegistry(PhysicsWorld& physics, BulletWorld& bullet, ContactTracker& contacts, Log& log);
  ~BodyRegistry();
  BodyRegistry(const BodyRegistry&) = delete;
  BodyRegistry& operator=(const BodyRegistry&) = delete;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  /// A shape parameter changed: rebuilt at the next Flush.
  void ColliderChanged(Collider& collider);
  /// The trigger or ground flag changed: the collider joins afresh.
  void ColliderRehome(Collider& collider);
  void AddRigidbody(Rigidbody& rb);
  /// `destroying`: called from the destructor, when the hierarchy may already be gone.
  void RemoveRigidbody(Rigidbody& rb, bool destroying);
  /// Mass, kinematic or gravity changed: rebuilt at the next Flush.
  void RigidbodyChanged(Rigidbody& rb);

  /// Built, alive and up to date with its settings: forces may go straight to Bullet.
  static bool IsLive(const PhysicsBody* body) { return body && body->alive && body->object && !body->dirty; }
  /// Moves a dynamic body (and its Bullet object) at once.
  void Teleport(PhysicsBody& body, const glm::vec3& position, const glm::quat& rotation);

  void Flush();
  /// Kinematic bodies, triggers and static colliders take their pose from their transforms.
  void BeforeStep();
  /// Dynamic bodies write their pose to their transforms.
  void AfterStep(std::int64_t step);
  /// The layer matrix changed: every body's pairs are found afresh at the next Flush.
  void RequestRefilter() { _refilter = true; }
  void SetGravity(const btVector3& gravity);

  // Piles that have slept a while leave Bullet (DormantBodies) and come back, asleep, when
  // anything could touch them: an awake, kinematic, new or moved body or a trigger near
  // them, a hole opening, an overlap query, a force, a move or a rebuild.
  /// Takes the piles asleep for long enough, touching nothing awake and at no opening, out
  /// of Bullet.
  void Settle(std::int64_t step, const std::vector<Aabb>& openings);
  /// Brings back the piles near anything that may move in the coming step of `dt`.
  void WakeNear(float dt, const std::vector<Aabb>& openings);
  /// Brings the body back into Bullet with every dormant body its box touches, and theirs.
  void Restore(PhysicsBody& body);
  /// Brings back the dormant bodies on a layer in `mask` whose boxes overlap `box`.
  void RestoreIn(const Aabb& box, LayerMask mask);
  /// Tests the ray against the dormant bodies on a layer in `mask` whose boxes it crosses,
  /// where they lie: a ray moves nothing, so they stay out of Bullet (the pointer's ray
  /// crosses the ground every frame).
  void RayTestDormant(const btVector3& from, const btVector3& to, LayerMask mask,
                      btCollisionWorld::RayResultCallback& callback);
  std::size_t DormantCount() const { return _dormant.Count(); }
  /// Within a step: the contacts of bodies moved by hand since the last one are checked.
  void RecheckMoved();

  const std::vector<PhysicsBody*>& Grounds() const { return _grounds; }
  std::size_t BodyCount() const;
  std::size_t AwakeCount() const;
  void ForEachCollider(const std::function<void(Collider&)>& fn) const;
  /// The dynamic bodies the last step moved (sleeping ones are not among them).
  void ForEachMovedBody(const std::function<void(Rigidbody&)>& fn) const;

 private:
  PhysicsBody& NewBody(BodyKind kind);
  void Kill(PhysicsBody& body);
  void Pend(Collider& collider);
  void Unpend(Collider& collider);
  void Detach(Collider& collider);
  void Home(Collider& collider);
  Rigidbody* ResolveOwner(const Collider& collider) const;
  void MarkDirty(PhysicsBody& body);
  void Build(PhysicsBody& body);
  void BuildSingle(PhysicsBody& body);
  void BuildRigid(PhysicsBody& body);
  void AddToWorld(PhysicsBody& body);
  void RemoveFromWorld(PhysicsBody& body);
  void DropPairs(bool onlyDead);
  void RemoveDead();
  void Refilter();
  void WakePartners(PhysicsBody& body);
  void UpdateGroundTop(PhysicsBody& body);
  void SyncSingle(PhysicsBody& body);
  void SyncKinematic(PhysicsBody& body);
  void WriteBack(PhysicsBody& body);
  void SetSynced(PhysicsBody& body, bool synced);
  bool CollectPile(PhysicsBody& first, const std::vector<Aabb>& openings, std::vector<PhysicsBody*>& pile);
  void MakeDormant(const std::vector<PhysicsBody*>& bodies);
  void RestoreOnLayers(const std::vector<PhysicsBody*>& found, LayerMask mask);
  Aabb ShapeBox(const PhysicsBody& body, const btTransform& pose) const;

  PhysicsWorld* _physics;
  BulletWorld* _bullet;
  ContactTracker* _contacts;
  Log* _log;

  std::vector<std::unique_ptr<PhysicsBody>> _bodies;  ///< alive
  std::vector<std::unique_ptr<PhysicsBody>> _dead;    ///< still in Bullet until the next Flush
  std::vector<Collider*> _pending;                    ///< enabled, not yet given a body
  std::vector<PhysicsBody*> _dirty;
  std::vector<PhysicsBody*> _synced;  ///< kinematic, trigger and static bodies
  std::vector<PhysicsBody*> _grounds;
  std::vector<PhysicsBody*> _moved;  ///< dynamic bodies Bullet moved in this step
  std::vector<PhysicsBody*> _awake;  ///< those it moved in the last step
  std::vector<PhysicsBody*> _fresh;  ///< added to Bullet or moved by hand since the last step
  std::vector<PhysicsBody*> _teleported;
  struct Sleeper {
    PhysicsBody* body;
    std::int64_t since;
  };
  std::deque<Sleeper> _sleepers;  ///< bodies in the order they fell asleep
  DormantBodies _dormant;
  std::uint32_t _pileStamp = 0;
  std::int64_t _lastStep = 0;
  bool _refilter = false;
};

}  // namespace engine::detail
