#include "engine/physics/detail/BodyRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/scene/Object.h"

namespace engine::detail {

namespace {

// Every body takes every pair as far as Bullet's own groups go; CollisionFilter decides.
constexpr int kGroup = 1;
constexpr int kMask = -1;
// Rolling and spinning friction of round dynamic bodies (times the ground's friction of 0.5).
constexpr float kRollingFriction = 0.01f;

bool Rolls(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
    case CYLINDER_SHAPE_PROXYTYPE: return true;
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (Rolls(*compound.getChildShape(i))) return true;
      return false;
    }
    default: return false;
  }
}
// Removing one body costs a pass over all broadphase pairs; above this many at once the
// pairs of the dead are dropped in one pass first.
constexpr std::size_t kBulkRemoval = 16;
// A pile leaves Bullet once it has slept this many steps (a second).
constexpr std::int64_t kStepsBeforeDormant = 50;
// Piles larger than this stay (walking them costs more than they would).
constexpr std::size_t kMaxPile = 4096;
// Beyond what a body's box and speed say it can reach in a step.
constexpr btScalar kReach = 0.05f;

bool IsIdentity(const btQuaternion& q) { return std::abs(q.getW()) >= 1.0f - 1e-7f; }

std::uint32_t Bits(float v) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

/// Bit for bit: a zero's sign changes the quaternion made from a basis.
bool SameBasis(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (Bits(a[row][column]) != Bits(b[row][column])) return false;
  return true;
}

/// Marks the written rotation stale: Bullet's pose was set from elsewhere.
void ForgetWritten(PhysicsBody& body) {
  body.writtenBasis.setValue(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  body.syncedVersion = 0;
}

}  // namespace

BodyRegistry::BodyRegistry(PhysicsWorld& physics, BulletWorld& bullet, ContactTracker& contacts, Log& log)
    : _physics(&physics), _bullet(&bullet), _contacts(&contacts), _log(&log) {
  _bullet->world.ListMovedIn(_moved);
}

BodyRegistry::~BodyRegistry() {
  // The components may outlive this world: tell them it is gone.
  for (Collider* c : _pending) {
    c->_physics = nullptr;
    c->_pendingIndex = -1;
  }
  for (auto& b : _bodies) {
    for (Collider* c : b->colliders) {
      c->_physics = nullptr;
      c->_body = nullptr;
      c->_owner = nullptr;
    }
    if (b->IsRigid() && b->rigidbody) {
      b->rigidbody->_physics = nullptr;
      b->rigidbody->_body = nullptr;
    }
    b->alive = false;
  }
  _contacts->Clear();
  DropPairs(false);
  for (auto& b : _bodies)
    if (b->inWorld) RemoveFromWorld(*b);
  for (auto& b : _dead)
    if (b->inWorld) RemoveFromWorld(*b);
}

// ---- Joining and leaving -------------------------------------------------------------------

PhysicsBody& BodyRegistry::NewBody(BodyKind kind) {
  auto body = std::make_unique<PhysicsBody>();
  body->kind = kind;
  body->index = _bodies.size();
  _bodies.push_back(std::move(body));
  return *_bodies.back();
}

void BodyRegistry::SetSynced(PhysicsBody& body, bool synced) {
  if (body.synced == synced) return;
  body.synced = synced;
  if (synced)
    _synced.push_back(&body);
  else
    std::erase(_synced, &body);
}

void BodyRegistry::Kill(PhysicsBody& body) {
  body.alive = false;
  _dormant.Remove(body);
  _contacts->Forget(body);
  SetSynced(body, false);
  if (body.ground) std::erase(_grounds, &body);
  const std::size_t i = body.index;
  assert(_bodies[i].get() == &body);
  std::unique_ptr<PhysicsBody> owned = std::move(_bodies[i]);
  if (i + 1 != _bodies.size()) {
    _bodies[i] = std::move(_bodies.back());
    _bodies[i]->index = i;
  }
  _bodies.pop_back();
  _dead.push_back(std::move(owned));
}

void BodyRegistry::Pend(Collider& c) {
  c._pendingIndex = static_cast<int>(_pending.size());
  _pending.push_back(&c);
}

void BodyRegistry::Unpend(Collider& c) {
  const auto i = static_cast<std::size_t>(c._pendingIndex);
  assert(_pending[i] == &c);
  _pending[i] = _pending.back();
  _pending[i]->_pendingIndex = static_cast<int>(i);
  _pending.pop_back();
  c._pendingIndex = -1;
}

void BodyRegistry::Detach(Collider& c) {
  PhysicsBody* body = c._body;
  c._body = nullptr;
  c._owner = nullptr;
  if (!body) return;
  if (!body->IsRigid()) {
    body->colliders.clear();
    Kill(*body);
    return;
  }
  std::erase(body->colliders, &c);
  _contacts->ColliderLeft(*body, c);
  MarkDirty(*body);
}

void BodyRegistry::AddCollider(Collider& c) {
  c._physics = _physics;
  Pend(c);
}

void BodyRegistry::RemoveCollider(Collider& c) {
  if (c._pendingIndex >= 0)
    Unpend(c);
  else
    Detach(c);
  c._physics = nullptr;
}

void BodyRegistry::ColliderChanged(Collider& c) {
  if (c._body) MarkDirty(*c._body);
}

void BodyRegistry::ColliderRehome(Collider& c) {
  if (c._pendingIndex >= 0) return;
  Detach(c);
  Pend(c);
}

void BodyRegistry::AddRigidbody(Rigidbody& rb) {
  rb._physics = _physics;
  PhysicsBody& body = NewBody(rb._isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
  body.rigidbody = &rb;
  rb._body = &body;
  SetSynced(body, body.kind == BodyKind::Kinematic);
  MarkDirty(body);
  // Colliders already in the world below this object may belong to it now.
  for (Collider* c : rb.GetObject().GetComponentsInChildren<Collider>()) {
    if (c->_physics != _physics || c->_pendingIndex >= 0) continue;
    if (ResolveOwner(*c) == c->_owner) continue;
    Detach(*c);
    Pend(*c);
  }
}

void BodyRegistry::RemoveRigidbody(Rigidbody& rb, bool destroying) {
  PhysicsBody* body = rb._body;
  if (!body) return;
  if (IsLive(body)) {
    const btRigidBody* rigid = body->Rigid();
    rb._velocity = ToGlm(rigid->getLinearVelocity());
    rb._angularVelocity = ToGlm(rigid->getAngularVelocity());
  }
  // Its colliders join again elsewhere (an outer body, or static). From the destructor the
  // hierarchy may be half gone, so they are only cut loose.
  std::vector<Collider*> rehome = std::move(body->colliders);
  body->colliders.clear();
  for (Collider* c : rehome) {
    c->_body = nullptr;
    c->_owner = nullptr;
  }
  for (PhysicsBody* t : _synced) {
    if (t->kind != BodyKind::Trigger || t->rigidbody != &rb) continue;
    t->rigidbody = nullptr;
    if (!destroying) rehome.push_back(t->colliders.front());
    t->colliders.front()->_owner = nullptr;
  }
  Kill(*body);
  rb._body = nullptr;
  rb._physics = nullptr;
  if (destroying) return;
  for (Collider* c : rehome) {
    if (c->_body) Detach(*c);
    Pend(*c);
  }
}

void BodyRegistry::RigidbodyChanged(Rigidbody& rb) {
  if (rb._body) MarkDirty(*rb._body);
}

Rigidbody* BodyRegistry::ResolveOwner(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
    for (const auto& component : t->GetObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()))
        if (rb->_physics == _physics && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void BodyRegistry::Home(Collider& c) {
  Rigidbody* owner = ResolveOwner(c);
  c._owner = owner;
  if (!c.IsTrigger() && owner) {
    if (c.IsGround())
      _log->Warning("Collider on \"" + c.GetObject().Name() +
                    "\" is marked as ground but belongs to a Rigidbody; "
                    "hole openings do not cut it");
    PhysicsBody& body = *owner->_body;
    body.colliders.push_back(&c);
    c._body = &body;
    MarkDirty(body);
    return;
  }
  PhysicsBody& body = NewBody(c.IsTrigger() ? BodyKind::Trigger : BodyKind::Static);
  body.rigidbody = c.IsTrigger() ? owner : nullptr;
  body.colliders.push_back(&c);
  c._body = &body;
  SetSynced(body, true);
  if (!c.IsTrigger() && c.IsGround()) {
    body.ground = true;
    _grounds.push_back(&body);
  }
  MarkDirty(body);
}

void BodyRegistry::MarkDirty(PhysicsBody& body) {
  if (body.dirty) return;
  body.dirty = true;
  // The rebuilt body starts from the settings on the component: keep its motion there.
  if (body.IsRigid() && body.object && body.rigidbody) {
    const btRigidBody* rigid = body.Rigid();
    body.rigidbody->_velocity = ToGlm(rigid->getLinearVelocity());
    body.rigidbody->_angularVelocity = ToGlm(rigid->getAngularVelocity());
  }
  _dirty.push_back(&body);
}

// ---- Building ------------------------------------------------------------------------------

void BodyRegistry::Flush() {
  RemoveDead();
  if (_refilter) Refilter();
  // Homing may mark more bodies dirty, which this flush builds too.
  std::vector<Collider*> pending;
  pending.swap(_pending);
  for (Collider* c : pending) c->_pendingIndex = -1;
  for (Collider* c : pending) Home(*c);
  std::vector<PhysicsBody*> dirty;
  dirty.swap(_dirty);
  for (PhysicsBody* b : dirty)
    if (b->alive && b->dirty) Build(*b);
}

void BodyRegistry::Build(PhysicsBody& body) {
  body.dirty = false;
  if (body.IsRigid())
    BuildRigid(body);
  else
    BuildSingle(body);
  WakePartners(body);
}

void BodyRegistry::BuildSingle(PhysicsBody& body) {
  Collider& c = *body.colliders.front();
  const Transform& t = c.GetTransform();
  const glm::vec3 scale = t.LossyScale();
  std::unique_ptr<btCollisionShape> shape = CreateShape(c, scale, *_log);
  const glm::vec3 position = t.TransformPoint(c.Center());
  const glm::quat rotation = t.Rotation();
  c._builtScale = scale;
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  const int layer = c.GetObject().Layer();
  const btTransform pose = MakeTransform(position, rotation);

  // A simple shape swapped for one of its own type keeps the body and its pairs (the hole's
  // trigger grows every step while the hole does).
  if (body.object && body.inWorld && layer == body.layer && body.shape &&
      body.shape->getShapeType() == shape->getShapeType() && !shape->isCompound()) {
    body.object->setCollisionShape(shape.get());
    body.shape = std::move(shape);
    body.object->setWorldTransform(pose);
    _bullet->world.updateSingleAabb(body.object.get());
    if (body.kind == BodyKind::Static) UpdateGroundTop(body);
    return;
  }
  if (body.inWorld) RemoveFromWorld(body);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(shape.get());
  object->setWorldTransform(pose);
  object->setUserPointer(&body);
  if (body.kind == BodyKind::Trigger) {
    object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Awake for good, so that its pairs with sleeping bodies are still looked at.
    object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // A plain collision object starts awake; a static one must sleep, or Bullet would look
    // at its pair with every resting body on every step.
    object->forceActivationState(ISLAND_SLEEPING);
  }
  body.object = std::move(object);
  body.shape = std::move(shape);
  body.childShapes.clear();
  body.compound = false;
  body.layer = layer;
  AddToWorld(body);
  if (body.kind == BodyKind::Static)
    UpdateGroundTop(body);
  else
    _fresh.push_back(&body);
}

void BodyRegistry::BuildRigid(PhysicsBody& body) {
  Rigidbody& rb = *body.rigidbody;
  const BodyKind kind = rb._isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  body.kind = kind;
  SetSynced(body, kind == BodyKind::Kinematic);

  const Transform& bt = rb.GetTransform();
  const glm::vec3 origin = bt.Position();
  const glm::quat rotation = bt.Rotation();
  const glm::quat inverse = glm::inverse(rotation);

  struct Part {
    std::unique_ptr<btCollisionShape> shape;
    btTransform local;
  };
  std::vector<Part> parts;
  parts.reserve(body.colliders.size());
  for (Collider* c : body.colliders) {
    const Transform& ct = c->GetTransform();
    const glm::vec3 scale = ct.LossyScale();
    c->_builtScale = scale;
    parts.push_back({CreateShape(*c, scale, *_log),
                     MakeTransform(inverse * (ct.TransformPoint(c->Center()) - origin), inverse * ct.Rotation())});
  }

  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  glm::vec3 centerOfMass{0.0f};
  bool compound = false;
  if (parts.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else if (parts.size() == 1 && IsIdentity(parts[0].local.getRotation())) {
    centerOfMass = ToGlm(parts[0].local.getOrigin());
    shape = std::move(parts[0].shape);
  } else {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi = -lo;
    for (const Part& p : parts) {
      btVector3 pl, ph;
      p.shape->getAabb(p.local, pl, ph);
      lo.setMin(pl);
      hi.setMax(ph);
    }
    centerOfMass = ToGlm((lo + hi) * 0.5f);
    auto cs = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Part& p : parts) {
      btTransform local = p.local;
      local.setOrigin(local.getOrigin() - ToBt(centerOfMass));
      cs->addChildShape(local, p.shape.get());
      children.push_back(std::move(p.shape));
    }
    shape = std::move(cs);
    compound = true;
  }

  const float mass = kind == BodyKind::Dynamic ? rb._mass : 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (mass > 0.0f) {
    if (parts.empty()) {
      const float i = 0.1f * mass;  // a solid ball of radius 0.5
      inertia.setValue(i, i, i);
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  const btTransform pose = MakeTransform(origin + rotation * centerOfMass, rotation);
  auto motion = std::make_unique<BodyMotionState>();
  motion->pose = pose;
  btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), shape.get(), inertia);
  info.m_linearDamping = rb._drag;
  info.m_angularDamping = rb._angularDrag;
  // A little rolling and spinning friction for round shapes: without it a capsule or
  // cylinder lying on the ground creeps into a roll (one contact point at an end each step)
  // and keeps rolling, keeping every body it touches awake. Boxes and hulls rest without it,
  // and it would double the solver's work for them.
  if (Rolls(*shape)) {
    info.m_rollingFriction = kRollingFriction;
    info.m_spinningFriction = kRollingFriction;
  }
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(&body);
  if (kind == BodyKind::Dynamic) {
    // Continuous collision for a body that moves more than half its smallest extent in a
    // step: a fast one is swept against the ground instead of passing through it. Slower
    // ones are stepped as usual, so resting and sliding food costs nothing more.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const btScalar smallest = std::max(btScalar(0.01), std::min({extent.x(), extent.y(), extent.z()}));
    rigid->setCcdMotionThreshold(smallest * btScalar(0.5));
    rigid->setCcdSweptSphereRadius(smallest * btScalar(0.4));
  }
  if (kind == BodyKind::Kinematic) {
    rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else if (!rb._useGravity) {
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }

  if (body.inWorld) RemoveFromWorld(body);
  _dormant.Remove(body);
  // The old object goes first: it still points at the old shapes and motion state.
  body.object = std::move(rigid);
  body.motion = std::move(motion);
  body.childShapes = std::move(children);
  body.shape = std::move(shape);
  body.compound = compound;
  body.centerOfMass = centerOfMass;
  body.layer = rb.GetObject().Layer();
  body.syncedPosition = origin;
  body.syncedRotation = rotation;
  ForgetWritten(body);
  // Placed at rest: asleep, and out of Bullet until something comes near (the next step
  // brings back what is near anything that moves).
  const bool startsDormant = kind == BodyKind::Dynamic && rb._sleepRequested;
  if (!startsDormant) {
    AddToWorld(body);
    _fresh.push_back(&body);
  }

  btRigidBody& live = *body.Rigid();
  if (kind == BodyKind::Dynamic) {
    live.setLinearVelocity(ToBt(rb._velocity));
    live.setAngularVelocity(ToBt(rb._angularVelocity));
    live.applyCentralImpulse(ToBt(rb._pendingImpulse));
    live.applyTorqueImpulse(ToBt(rb._pendingTorqueImpulse));
    live.applyCentralForce(ToBt(rb._pendingForce));
    live.applyTorque(ToBt(rb._pendingTorque));
    if (rb._sleepRequested) {
      live.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
      live.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
      live.forceActivationState(ISLAND_SLEEPING);
    }
  }
  rb._pendingImpulse = rb._pendingTorqueImpulse = rb._pendingForce = rb._pendingTorque = glm::vec3(0.0f);
  rb._sleepRequested = false;
  if (startsDormant) _dormant.Insert(body, ShapeBox(body, live.getWorldTransform()));
}

void BodyRegistry::AddToWorld(PhysicsBody& body) {
  if (btRigidBody* rigid = body.Rigid())
    _bullet->world.addRigidBody(rigid, kGroup, kMask);
  else
    _bullet->world.addCollisionObject(body.object.get(), kGroup, kMask);
  body.inWorld = true;
}

void BodyRegistry::RemoveFromWorld(PhysicsBody& body) {
  _bullet->world.ReleasePredictiveContacts();
  if (btRigidBody* rigid = body.Rigid())
    _bullet->world.removeRigidBody(rigid);
  else
    _bullet->world.removeCollisionObject(body.object.get());
  body.inWorld = false;
}

namespace {

/// Drops, in one pass, every broadphase pair with a body `drop` picks.
template <class Drop>
void DropPairsOf(BulletWorld& bullet, Drop drop) {
  btOverlappingPairCache* cache = bullet.broadphase.getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  // Removal moves the last pair into the freed slot, which this backward walk has seen.
  for (int i = pairs.size() - 1; i >= 0; --i) {
    btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
    btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
    const PhysicsBody* a = BodyOf(p0);
    const PhysicsBody* b = BodyOf(p1);
    if ((a && drop(*a)) || (b && drop(*b))) cache->removeOverlappingPair(p0, p1, &bullet.dispatcher);
  }
}

}  // namespace

void BodyRegistry::DropPairs(bool onlyDead) {
  if (onlyDead)
    DropPairsOf(*_bullet, [](const PhysicsBody& b) { return !b.alive; });
  else
    DropPairsOf(*_bullet, [](const PhysicsBody&) { return true; });
}

void BodyRegistry::RemoveDead() {
  if (_dead.empty()) return;
  auto isDead = [](const PhysicsBody* b) { return !b->alive; };
  std::erase_if(_dirty, isDead);
  std::erase_if(_awake, isDead);
  std::erase_if(_moved, isDead);
  std::erase_if(_fresh, isDead);
  std::erase_if(_teleported, isDead);
  std::erase_if(_sleepers, [](const Sleeper& s) { return !s.body->alive; });
  if (_dead.size() >= kBulkRemoval) DropPairs(true);
  for (auto& b : _dead)
    if (b->inWorld) RemoveFromWorld(*b);
  _dead.clear();
}

void BodyRegistry::Refilter() {
  _refilter = false;
  // Their pairs would be found with the new matrix only once something came near.
  for (PhysicsBody* b : _dormant.All()) Restore(*b);
  DropPairs(false);
  for (auto& b : _bodies) {
    if (!b->inWorld) continue;
    RemoveFromWorld(*b);
    AddToWorld(*b);
    if (b->kind == BodyKind::Dynamic) b->object->activate();
  }
}

void BodyRegistry::WakePartners(PhysicsBody& body) {
  std::vector<PhysicsBody*> partners;
  _contacts->ForEachPartner(body, [&](PhysicsBody& other) {
    if (other.kind == BodyKind::Dynamic && other.object) partners.push_back(&other);
  });
  for (PhysicsBody* other : partners) {
    Restore(*other);
    other->object->activate();
  }
}

void BodyRegistry::UpdateGroundTop(PhysicsBody& body) {
  btVector3 lo, hi;
  body.shape->getAabb(body.object->getWorldTransform(), lo, hi);
  body.groundTop = hi.y();
}

// ---- Stepping ------------------------------------------------------------------------------

void BodyRegistry::SyncSingle(PhysicsBody& body) {
  Collider& c = *body.colliders.front();
  const Transform& t = c.GetTransform();
  if (t.LossyScale() != c._builtScale) {
    Build(body);
    return;
  }
  const glm::vec3 position = t.TransformPoint(c.Center());
  const glm::quat rotation = t.Rotation();
  if (position == body.syncedPosition && rotation == body.syncedRotation) return;
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  body.object->setWorldTransform(MakeTransform(position, rotation));
  if (body.kind == BodyKind::Static) {
    // Asleep, so Bullet would not refresh its box; and what rests on it must notice.
    _bullet->world.updateSingleAabb(body.object.get());
    UpdateGroundTop(body);
    WakePartners(body);
  }
}

void BodyRegistry::SyncKinematic(PhysicsBody& body) {
  for (const Collider* c : body.colliders) {
    if (c->GetTransform().LossyScale() != c->_builtScale) {
      Build(body);
      return;
    }
  }
  const Transform& t = body.rigidbody->GetTransform();
  const glm::vec3 position = t.Position();
  const glm::quat rotation = t.Rotation();
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  // Bullet reads it from the motion state and derives the velocity that pushes others.
  body.motion->pose = MakeTransform(position + rotation * body.centerOfMass, rotation);
}

void BodyRegistry::BeforeStep() {
  // Index loop: a rebuild never changes this list's membership, but stay safe.
  for (std::size_t i = 0; i < _synced.size(); ++i) {
    PhysicsBody& b = *_synced[i];
    if (!b.object) continue;
    if (b.kind == BodyKind::Kinematic)
      SyncKinematic(b);
    else
      SyncSingle(b);
  }
  // An awake body whose transform was moved by game code since the last step is teleported.
  for (PhysicsBody* b : _awake) {
    if (!b->alive || b->kind != BodyKind::Dynamic || !IsLive(b)) continue;
    const Transform& t = b->rigidbody->GetTransform();
    // Untouched since the write-back: a root's version counts every change to it.
    if (t.Version() == b->syncedVersion && !t.Parent()) continue;
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (position != b->syncedPosition || rotation != b->syncedRotation) Teleport(*b, position, rotation);
  }
}

void BodyRegistry::Teleport(PhysicsBody& body, const glm::vec3& position, const glm::quat& rotation) {
  Restore(body);
  btRigidBody* rigid = body.Rigid();
  const btTransform pose = MakeTransform(position + rotation * body.centerOfMass, rotation);
  rigid->setWorldTransform(pose);
  rigid->setInterpolationWorldTransform(pose);
  body.motion->pose = pose;
  _bullet->world.updateSingleAabb(rigid);
  // Contact points from the old place would push it on the first step at the new one.
  _bullet->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rigid->getBroadphaseHandle(),
                                                                     &_bullet->dispatcher);
  rigid->activate(true);
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  ForgetWritten(body);
  _fresh.push_back(&body);
  _teleported.push_back(&body);
}

void BodyRegistry::RecheckMoved() {
  for (PhysicsBody* b : _teleported)
    if (b->alive) _contacts->Recheck(*b);
  _teleported.clear();
}

void BodyRegistry::WriteBack(PhysicsBody& body) {
  Transform& t = body.rigidbody->GetTransform();
  const btTransform& pose = body.object->getWorldTransform();
  const bool root = t.Parent() == nullptr;
  // A body that moved without turning (falling, sliding) keeps the rotation written last: the
  // same basis, bit for bit, makes the same quaternion. Only where the transform still holds
  // that rotation (game code may have turned a sleeping body since) and has no parent.
  const bool turned =
      !root || !SameBasis(pose.getBasis(), body.writtenBasis) || t.LocalRotation() != body.syncedRotation;
  if (turned) {
    body.writtenBasis = pose.getBasis();
    body.writtenRotation = ToGlm(pose.getRotation());
  }
  t.SetPosition(ToGlm(pose.getOrigin()) - body.writtenRotation * body.centerOfMass);
  if (turned) t.SetRotation(body.writtenRotation);
  // As the transform now reports them (through its parent, normalised); without a parent
  // that is its local placement, read without the walk.
  body.syncedPosition = root ? t.LocalPosition() : t.Position();
  if (turned) body.syncedRotation = root ? t.LocalRotation() : t.Rotation();
  body.syncedVersion = t.Version();
  for (const Collider* c : body.colliders) {
    if (c->GetTransform().LossyScale() != c->_builtScale) {
      MarkDirty(body);
      break;
    }
  }
}

// Writing a body back reads the body, its components and its object's transform: separate
// allocations, each a likely cache miss, and with thousands of bodies moving that is most of
// the write-back's time. They are fetched a few bodies ahead, each stage reading what the
// stage before it fetched.
void BodyRegistry::AfterStep(std::int64_t step) {
  _lastStep = step;
  constexpr std::size_t kAhead = 8;
  const std::size_t count = _moved.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) {
      const char* body = reinterpret_cast<const char*>(_moved[i + 2 * kAhead]);
      for (std::size_t offset = 0; offset < sizeof(PhysicsBody); offset += 64) __builtin_prefetch(body + offset);
    }
    if (i + kAhead < count) {
      const PhysicsBody& next = *_moved[i + kAhead];
      __builtin_prefetch(next.rigidbody);
      if (!next.colliders.empty()) __builtin_prefetch(next.colliders.data());
      // Bullet's pose of it, read for the write-back.
      if (next.object) {
        const char* pose = reinterpret_cast<const char*>(&next.object->getWorldTransform());
        __builtin_prefetch(pose);
        __builtin_prefetch(pose + sizeof(btTransform) - 1);
      }
    }
    if (i + kAhead / 2 < count) {
      const PhysicsBody& next = *_moved[i + kAhead / 2];
      // Only a live body's components may be read (a dead one's may be gone).
      if (next.alive && next.kind == BodyKind::Dynamic) {
        // The object's world pointer (for the transform's change journal) and its transform.
        const char* object = reinterpret_cast<const char*>(&next.rigidbody->GetObject());
        const char* transformEnd = reinterpret_cast<const char*>(&next.rigidbody->GetTransform() + 1);
        for (const char* line = object; line < transformEnd; line += 64) __builtin_prefetch(line);
        if (!next.colliders.empty()) {
          const char* collider = reinterpret_cast<const char*>(next.colliders.front());
          __builtin_prefetch(collider);
          __builtin_prefetch(collider + 64);
        }
      }
    }
    PhysicsBody* b = _moved[i];
    if (!b->alive || b->kind != BodyKind::Dynamic) continue;
    WriteBack(*b);
    b->movedStep = step;
  }
  // Bodies that fell asleep in this step moved in it too, but Bullet reports only awake ones.
  for (std::size_t i = 0; i < _awake.size(); ++i) {
    if (i + 2 * kAhead < _awake.size()) {
      __builtin_prefetch(&_awake[i + 2 * kAhead]->alive);
      __builtin_prefetch(&_awake[i + 2 * kAhead]->movedStep);
    }
    PhysicsBody* b = _awake[i];
    if (!b->alive || b->kind != BodyKind::Dynamic || !b->object || b->movedStep == step) continue;
    WriteBack(*b);
    if (!b->object->isActive()) {
      b->asleepSince = step;
      _sleepers.push_back({b, step});
    }
  }
  _awake.swap(_moved);
  _moved.clear();
}

void BodyRegistry::SetGravity(const btVector3& gravity) {
  _bullet->world.setGravity(gravity);
  // Bullet updates awake bodies only; sleeping ones would wake with the old gravity.
  for (auto& b : _bodies) {
    btRigidBody* rigid = b->Rigid();
    if (rigid && b->kind == BodyKind::Dynamic && !(rigid->getFlags() & BT_DISABLE_WORLD_GRAVITY))
      rigid->setGravity(gravity);
  }
}

// ---- Inspection ----------------------------------------------------------------------------

std::size_t BodyRegistry::BodyCount() const {
  return static_cast<std::size_t>(
      std::count_if(_bodies.begin(), _bodies.end(), [](const auto& b) { return b->inWorld || b->dormant; }));
}

std::size_t BodyRegistry::AwakeCount() const {
  return static_cast<std::size_t>(std::count_if(_bodies.begin(), _bodies.end(), [](const auto& b) {
    return b->kind == BodyKind::Dynamic && b->object && b->object->isActive();
  }));
}

void BodyRegistry::ForEachMovedBody(const std::function<void(Rigidbody&)>& fn) const {
  // A copy: fn may move a body (a teleport), which must not disturb the walk.
  const std::vector<PhysicsBody*> moved = _awake;
  for (PhysicsBody* b : moved)
    if (b->alive && b->kind == BodyKind::Dynamic && b->rigidbody) fn(*b->rigidbody);
}

void BodyRegistry::ForEachCollider(const std::function<void(Collider&)>& fn) const {
  for (const auto& b : _bodies)
    for (Collider* c : b->colliders) fn(*c);
}

// ---- Dormant piles --------------------------------------------------------------------------

Aabb BodyRegistry::ShapeBox(const PhysicsBody& body, const btTransform& pose) const {
  Aabb box;
  body.object->getCollisionShape()->getAabb(pose, box.lo, box.hi);
  // As Bullet widens it for contacts.
  return box.Expanded(gContactBreakingThreshold);
}

namespace {

Aabb ProxyBox(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  return {proxy->m_aabbMin, proxy->m_aabbMax};
}

struct PileCallback final : btBroadphaseAabbCallback {
  explicit PileCallback(const btCollisionObject& self) : self(&self) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return true;
    PhysicsBody* body = BodyOf(object);
    // Resting on the ground or a wall is fine: a static body wakes nothing that rests on it.
    if (body && body->kind == BodyKind::Static) return true;
    // A sleeping dynamic body belongs to the pile; anything else may move it.
    if (body && body->kind == BodyKind::Dynamic && !object->isActive())
      touching.push_back(body);
    else
      blocked = true;
    return !blocked;
  }
  const btCollisionObject* self;
  std::vector<PhysicsBody*> touching;
  bool blocked = false;
};

}  // namespace

bool BodyRegistry::CollectPile(PhysicsBody& first, const std::vector<Aabb>& openings, std::vector<PhysicsBody*>& pile) {
  // The bodies whose boxes touch, as Bullet's islands join them: a pile sleeps and wakes
  // as a whole, so it leaves only as a whole.
  std::vector<PhysicsBody*> open{&first};
  first.pileStamp = _pileStamp;
  while (!open.empty()) {
    PhysicsBody* b = open.back();
    open.pop_back();
    pile.push_back(b);
    if (!b->alive || !b->inWorld || b->dirty || b->object->isActive() || pile.size() > kMaxPile) return false;
    const Aabb box = ProxyBox(*b->object);
    for (const Aabb& o : openings)
      if (box.Overlaps(o)) return false;
    PileCallback near(*b->object);
    _bullet->broadphase.aabbTest(box.lo, box.hi, near);
    if (near.blocked) return false;
    for (PhysicsBody* t : near.touching) {
      if (t->pileStamp == _pileStamp) continue;
      t->pileStamp = _pileStamp;
      open.push_back(t);
    }
  }
  return true;
}

void BodyRegistry::Settle(std::int64_t step, const std::vector<Aabb>& openings) {
  std::vector<PhysicsBody*> leaving;
  std::vector<PhysicsBody*> pile;
  std::vector<Sleeper> again;
  ++_pileStamp;
  while (!_sleepers.empty() && _sleepers.front().since + kStepsBeforeDormant <= step) {
    const Sleeper s = _sleepers.front();
    _sleepers.pop_front();
    PhysicsBody& b = *s.body;
    // Woken and asleep again since (a later entry stands for it), or walked already.
    if (b.asleepSince != s.since || b.pileStamp == _pileStamp) continue;
    if (!b.alive || !b.inWorld || b.kind != BodyKind::Dynamic || b.object->isActive()) continue;
    pile.clear();
    if (CollectPile(b, openings, pile)) {
      leaving.insert(leaving.end(), pile.begin(), pile.end());
    } else {
      // Near something awake: look again later, for each body the walk reached.
      for (PhysicsBody* p : pile)
        if (p->alive && p->inWorld && p->kind == BodyKind::Dynamic && !p->object->isActive())
          again.push_back({p, step});
    }
  }
  for (const Sleeper& s : again) {
    s.body->asleepSince = s.since;
    _sleepers.push_back(s);
  }
  if (!leaving.empty()) MakeDormant(leaving);
}

void BodyRegistry::MakeDormant(const std::vector<PhysicsBody*>& bodies) {
  // Into the grid first, with the boxes Bullet had for them: that marks them dormant.
  for (PhysicsBody* b : bodies) _dormant.Insert(*b, ProxyBox(*b->object));
  // One pass over the pairs instead of two per body.
  if (bodies.size() >= kBulkRemoval) DropPairsOf(*_bullet, [](const PhysicsBody& b) { return b.dormant; });
  std::vector<btRigidBody*> rigid;
  rigid.reserve(bodies.size());
  for (PhysicsBody* b : bodies) rigid.push_back(b->Rigid());
  // Their contacts stay on record: a pile comes back touching what it touched.
  _bullet->world.RemoveRigidBodies(rigid);
  for (PhysicsBody* b : bodies) {
    b->inWorld = false;
    b->asleepSince = -1;
  }
}

void BodyRegistry::Restore(PhysicsBody& body) {
  if (!body.dormant) return;
  std::vector<PhysicsBody*> open{&body};
  std::vector<PhysicsBody*> touching;
  while (!open.empty()) {
    PhysicsBody* b = open.back();
    open.pop_back();
    if (!b->dormant) continue;
    const Aabb box = b->dormantBox;
    _dormant.Remove(*b);
    AddToWorld(*b);  // asleep, as it left
    _bullet->broadphase.setAabb(b->object->getBroadphaseHandle(), box.lo, box.hi, &_bullet->dispatcher);
    // Left untouched, it leaves again.
    b->asleepSince = _lastStep;
    _sleepers.push_back({b, _lastStep});
    touching.clear();
    _dormant.Query(box, touching);
    open.insert(open.end(), touching.begin(), touching.end());
  }
}

void BodyRegistry::RestoreIn(const Aabb& box, LayerMask mask) {
  if (!_dormant.AnyOn(mask)) return;
  std::vector<PhysicsBody*> found;
  _dormant.Query(box, found);
  RestoreOnLayers(found, mask);
}

void BodyRegistry::RayTestDormant(const btVector3& from, const btVector3& to, LayerMask mask,
                                  btCollisionWorld::RayResultCallback& callback) {
  if (!_dormant.AnyOn(mask)) return;
  std::vector<PhysicsBody*> found;
  _dormant.QuerySegment(from, to, found);
  const btTransform fromPose(btQuaternion::getIdentity(), from);
  const btTransform toPose(btQuaternion::getIdentity(), to);
  for (PhysicsBody* b : found) {
    if (callback.m_closestHitFraction == btScalar(0)) return;  // as Bullet stops its own walk
    // The callback filters proxies; a dormant body has none in the broadphase, so it gets one
    // standing for it, with the box it had there.
    btBroadphaseProxy proxy(b->dormantBox.lo, b->dormantBox.hi, b->object.get(), kGroup, kMask);
    if (!callback.needsCollision(&proxy)) continue;
    const btCollisionObject& object = *b->object;
    btCollisionWorld::rayTestSingle(fromPose, toPose, b->object.get(), object.getCollisionShape(),
                                    object.getWorldTransform(), callback);
  }
}

void BodyRegistry::RestoreOnLayers(const std::vector<PhysicsBody*>& found, LayerMask mask) {
  for (PhysicsBody* b : found)
    if (mask & LayerBit(b->layer)) Restore(*b);
}

void BodyRegistry::WakeNear(float dt, const std::vector<Aabb>& openings) {
  if (_dormant.Empty()) {
    _fresh.clear();
    return;
  }
  std::vector<PhysicsBody*> found;
  auto near = [&](const Aabb& box) {
    found.clear();
    _dormant.Query(box, found);
    for (PhysicsBody* b : found) Restore(*b);
  };
  for (PhysicsBody* b : _awake) {
    if (!b->alive || !b->inWorld || b->kind != BodyKind::Dynamic) continue;
    const btScalar speed = b->Rigid()->getLinearVelocity().length();
    near(ProxyBox(*b->object).Expanded(kReach + speed * dt));
  }
  for (PhysicsBody* b : _synced) {
    if (b->kind == BodyKind::Static || !b->object || !b->inWorld) continue;
    // Where it was and where it is going.
    Aabb box = ProxyBox(*b->object);
    box.Merge(ShapeBox(*b, b->kind == BodyKind::Kinematic ? b->motion->pose : b->object->getWorldTransform()));
    near(box.Expanded(kReach));
  }
  for (PhysicsBody* b : _fresh)
    if (b->alive && b->inWorld && b->kind != BodyKind::Static)
      near(ShapeBox(*b, b->object->getWorldTransform()).Expanded(kReach));
  _fresh.clear();
  for (const Aabb& box : openings) near(box);
}

}  // namespace engine::detail
