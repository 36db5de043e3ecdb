/*
 * Ties Bullet, the body registry, the contact tracker and the hole openings into one service
 * driven by the world's fixed step. Components hand themselves to the registry or the openings
 * when enabled; Sync flushes the registry's waiting work, and Step does so before simulating and
 * dispatches contacts last. Queries Sync first too, then run a Bullet callback that filters by
 * layer and trigger kind and maps hits back to a Collider. Dormant bodies lie outside Bullet's
 * world, so rays and overlaps each have their own way to reach them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyRegistry.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/HoleOpenings.h"
#include "engine/scene/World.h"

namespace engine {

using detail::BodyKind;
using detail::BodyOf;
using detail::PhysicsBody;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Far enough for any level; keeps a "forever" ray finite.
constexpr float kMaxRayLength = 1e6f;

// Filter shared by the ray and overlap callbacks: an object without a live body is never reported.
// With mask 8 only a body on layer 3 passes, since LayerBit(3) is 1 << 3 = 8.
bool QueryAccepts(const PhysicsBody* body, LayerMask mask, QueryTriggers triggers) {
  if (!body || !body->alive) return false;
  if (body->kind == BodyKind::Trigger && triggers == QueryTriggers::Ignore) return false;
  return (mask & LayerBit(body->layer)) != 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers)
      : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(BodyOf(proxy), mask, triggers); }
  // The child index is stored along with the hit it belongs to, so a nearer hit replaces both. It
  // is -1 when Bullet gives no part information, as with a lone box or sphere.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet only calls this for a hit nearer than the best so far.
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  LayerMask mask;
  QueryTriggers triggers;
  int childIndex = -1;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& query, LayerMask mask, QueryTriggers triggers)
      : query(&query), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(BodyOf(proxy), mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    if (point.getDistance() > 0.0f) return 0.0f;  // near, not overlapping
    // Bullet may pass the query object on either side, so its side is found before picking the
    // other body and that body's child index.
    const bool queryFirst = wrap0->getCollisionObject() == query;
    const PhysicsBody* body = BodyOf(queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
    if (!body) return 0.0f;
    Collider* c = detail::ColliderOf(*body, queryFirst ? index1 : index0);
    // Several contact points can name the same collider; the search keeps the first and preserves
    // the order of discovery.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0.0f;
  }
  const btCollisionObject* query;
  LayerMask mask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : _world(&world),
      _filter(std::make_unique<detail::CollisionFilter>()),
      _contacts(std::make_unique<detail::ContactTracker>()),
      _holes(std::make_unique<detail::HoleOpenings>()),
      _bullet(std::make_unique<detail::BulletWorld>(*_filter, *_contacts, *_holes, *_filter)),
      _registry(std::make_unique<detail::BodyRegistry>(*this, *_bullet, *_contacts, world.GetLog())) {
  // Subscribing waits until the members exist, since both handlers use the registry. Adoption runs
  // last and picks up components that were enabled before this world was there to find.
  _stepConnection = Connect(world.PhysicsStep, [this](float dt) { Step(dt); });
  // A scene's bodies are built as it loads, not in its first frame's step.
  _sceneConnection = Connect(world.SceneActivated, [this](const std::string&) { Sync(); });
  AdoptEnabledComponents();
}

// The connections go first so that no event reaches a world being torn down. Following components
// are then detached, since their OnDisable or destructor would otherwise call RemoveHoleOpening
// through a dangling pointer.
PhysicsWorld::~PhysicsWorld() {
  _stepConnection.Reset();
  _sceneConnection.Reset();
  for (HoleOpening* h : _holes->Followers()) {
    h->_physics = nullptr;
    h->_id = 0;
  }
}

void PhysicsWorld::AdoptEnabledComponents() {
  // Bodies first, so that the colliders find their owners.
  const auto& objects = _world->Objects();
  // Pass 0 takes rigid bodies, pass 1 colliders and pass 2 openings; the null _physics tests skip
  // whatever has already joined.
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto& o : objects) {
      if (o->IsDestroyed() || o->IsPending() || !o->ActiveInHierarchy()) continue;
      for (const auto& component : o->Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (pass == 0) {
          if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && !rb->_physics) _registry->AddRigidbody(*rb);
        } else if (pass == 1) {
          if (auto* c = dynamic_cast<Collider*>(component.get()); c && !c->_physics) _registry->AddCollider(*c);
        } else if (auto* h = dynamic_cast<HoleOpening*>(component.get()); h && !h->_physics) {
          h->_physics = this;
          h->_id = AddFollowingOpening(*h);
        }
      }
    }
  }
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_bullet->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _registry->SetGravity(ToBt(gravity)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (_filter->GetLayerCollision(a, b) == collide) return;
  _filter->SetLayerCollision(a, b, collide);
  // Pairs are filtered when created: all are found afresh (and their bodies woken).
  _registry->RequestRefilter();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return _filter->GetLayerCollision(a, b); }

void PhysicsWorld::Sync() { _registry->Flush(); }

// The order matters: waiting bodies are flushed first, and openings are followed before their wake
// boxes are taken, because Settle, WakeNear and the openings' BeforeStep share that one list. The
// count is raised early, so the first step is numbered 1 throughout. Callbacks are dispatched
// after Bullet has finished and AfterStep has run, which lets them create or destroy objects;
// _stepping is still set then, so calling Step from a callback trips the assert.
void PhysicsWorld::Step(float dt) {
  assert(!_stepping && "PhysicsWorld::Step called from inside a physics callback");
  _stepping = true;
  ++_stepCount;
  _registry->Flush();
  _registry->BeforeStep();
  _holes->Follow();
  const std::vector<detail::Aabb> openings = _holes->WakeBoxes(_registry->Grounds());
  _registry->Settle(_stepCount, openings);
  _registry->WakeNear(dt, openings);
  _holes->BeforeStep(_stepCount, _bullet->broadphase, openings);
  _contacts->BeginStep(_stepCount);
  _registry->RecheckMoved();
  _bullet->dispatcher.SetInStep(true);
  // One internal step of exactly dt: the world's accumulator decides how many run.
  _bullet->world.stepSimulation(dt, 0, dt);
  _bullet->dispatcher.SetInStep(false);
  _registry->AfterStep(_stepCount);
  _contacts->EndStep();
  _contacts->Dispatch();
  _stepping = false;
}

// ---- Queries -------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // The negated comparisons refuse NaN along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  Sync();
  const float distance = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin);
  // Dividing by the length makes the direction a unit vector: (0, -2, 0) with distance 10 ends 10
  // below the origin, not 20.
  const btVector3 to = ToBt(origin + direction / length * distance);
  RayCallback ray(from, to, mask, triggers);
  _bullet->world.rayTest(from, to, ray);
  // Dormant bodies are tested with the same callback, so the nearest hit over both groups is the
  // one that remains.
  _registry->RayTestDormant(from, to, mask, ray);
  if (!ray.hasHit()) return false;
  const PhysicsBody* body = BodyOf(ray.m_collisionObject);
  Collider* collider = body ? detail::ColliderOf(*body, ray.childIndex) : nullptr;
  if (!collider) return false;
  hit.collider = collider;
  hit.rigidbody = collider->AttachedRigidbody();
  hit.point = ToGlm(ray.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * distance;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  if (!(radius > 0.0f)) return {};
  Sync();
  const btVector3 reach(radius, radius, radius);
  // contactTest sees only what is in Bullet's world, so dormant bodies around the sphere's
  // bounding box are brought back before it runs.
  _registry->RestoreIn({ToBt(center) - reach, ToBt(center) + reach}, mask);
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback overlap(query, mask, triggers);
  _bullet->world.contactTest(&query, overlap);
  return std::move(overlap.found);
}

void PhysicsWorld::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                     LayerMask mask, ForceMode mode) {
  // Bodies are gathered before any force is applied, each once, so a body with three colliders in
  // the sphere is pushed once, not three times.
  std::vector<Rigidbody*> bodies;
  for (Collider* c : OverlapSphere(center, radius, mask)) {
    Rigidbody* rb = c->AttachedRigidbody();
    if (rb && !rb->IsKinematic() && std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) bodies.push_back(rb);
  }
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(force, center, radius, upwardsModifier, mode);
}

// ---- Hole openings -------------------------------------------------------------------------

HoleOpeningId PhysicsWorld::AddHoleOpening(const glm::vec2& centerXZ, float radius) {
  return _holes->Add(centerXZ, radius, nullptr);
}

HoleOpeningId PhysicsWorld::AddFollowingOpening(HoleOpening& component) {
  const glm::vec3 p = component.GetTransform().Position();
  return _holes->Add({p.x, p.z}, component.WorldRadius(), &component);
}

void PhysicsWorld::SetHoleOpening(HoleOpeningId id, const glm::vec2& centerXZ, float radius) {
  _holes->Set(id, centerXZ, radius);
}

void PhysicsWorld::RemoveHoleOpening(HoleOpeningId id) {
  // The component is released before Remove, while the entry that o points to still exists.
  // Clearing _physics also keeps a later OnDisable or destructor from removing the id again.
  if (const auto* o = _holes->Find(id); o && o->follow) {
    o->follow->_physics = nullptr;
    o->follow->_id = 0;
  }
  _holes->Remove(id);
}

bool PhysicsWorld::GetHoleOpening(HoleOpeningId id, glm::vec2& centerXZ, float& radius) const {
  const auto* o = _holes->Find(id);
  if (!o) return false;
  centerXZ = o->center;
  radius = o->radius;
  return true;
}

// ---- Inspection ----------------------------------------------------------------------------

std::size_t PhysicsWorld::BodyCount() const { return _registry->BodyCount(); }
std::size_t PhysicsWorld::AwakeBodyCount() const { return _registry->AwakeCount(); }
std::size_t PhysicsWorld::DormantBodyCount() const { return _registry->DormantCount(); }
std::size_t PhysicsWorld::ContactCount() const { return _contacts->Count(); }

// Unlike the queries, neither this walk nor the counts above call Sync first.
void PhysicsWorld::ForEachAwakeBody(const std::function<void(Rigidbody&)>& fn) const {
  _registry->ForEachMovedBody(fn);
}

void PhysicsWorld::ForEachCollider(const std::function<void(Collider&)>& fn) const { _registry->ForEachCollider(fn); }

}  // namespace engine
