#include "engine/physics/detail/ContactTracker.h"

#include <cassert>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/Object.h"

namespace engine::detail {

namespace {

/// Whether a component on the collider's object or on its body's object overrides the hook.
bool Listens(const Collider& c, unsigned hook) {
  if (c.GetObject().HookMask() & hook) return true;
  const Rigidbody* body = c.AttachedRigidbody();
  return body && (body->GetObject().HookMask() & hook);
}

glm::vec3 VelocityOf(const PhysicsBody& body) {
  const btRigidBody* rigid = body.Rigid();
  return rigid ? ToGlm(rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

}  // namespace

Contact* ContactTracker::Find(const PhysicsBody& a, const PhysicsBody& b) {
  // Every processed pair is looked up every step. Food touches a few bodies and the ground
  // thousands, so walking the shorter of the two lists usually reads just the contact wanted,
  // where the map would hash and chase a bucket; two bodies with many contacts each use the map.
  const PhysicsBody& few = a.contactCount <= b.contactCount ? a : b;
  const PhysicsBody& other = &few == &a ? b : a;
  if (few.contactCount > kListLookup) {
    auto it = _contacts.find(KeyOf(a, b));
    return it == _contacts.end() ? nullptr : &it->second;
  }
  for (Contact* c = few.contacts; c;) {
    const int side = c->body[0] == &few ? 0 : 1;
    if (c->body[1 - side] == &other) return c;
    c = c->next[side];
  }
  return nullptr;
}

void ContactTracker::QueueCheck(Contact& c) {
  if (c.checked == _step) return;
  c.checked = _step;
  _toCheck.push_back(&c);
}

void ContactTracker::PairProcessed(PhysicsBody& a, PhysicsBody& b, btCollisionAlgorithm& algorithm) {
  _manifolds.resize(0);
  algorithm.getAllContactManifolds(_manifolds);
  if (Contact* c = Find(a, b)) {
    // A pair keeps touching while Bullet keeps a contact point (which it does up to a small
    // breaking distance), so a resting body does not flicker in and out.
    bool touching = false;
    for (int m = 0; m < _manifolds.size() && !touching; ++m) touching = _manifolds[m]->getNumContacts() > 0;
    if (touching)
      c->seen = _step;
    else
      QueueCheck(*c);
    return;
  }
  const btPersistentManifold* deepestManifold = nullptr;
  const btManifoldPoint* deepest = nullptr;
  bool penetrating = false;
  for (int m = 0; m < _manifolds.size(); ++m) {
    const btPersistentManifold* manifold = _manifolds[m];
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      if (point.getDistance() <= 0.0f) penetrating = true;
      if (!deepest || point.getDistance() < deepest->getDistance()) {
        deepest = &point;
        deepestManifold = manifold;
      }
    }
  }
  const bool trigger = a.kind == BodyKind::Trigger || b.kind == BodyKind::Trigger;
  // A trigger overlap begins at real penetration; a collision at the first contact point.
  if (!deepest || (trigger && !penetrating)) return;

  const bool swapped = deepestManifold->getBody0() != a.object.get();
  Collider* ca = ColliderOf(a, swapped ? deepest->m_index1 : deepest->m_index0);
  Collider* cb = ColliderOf(b, swapped ? deepest->m_index0 : deepest->m_index1);
  if (!ca || !cb) return;

  Contact& c = _contacts[KeyOf(a, b)];
  c.body[0] = &a;
  c.body[1] = &b;
  c.collider[0] = ca;
  c.collider[1] = cb;
  c.seen = _step;
  c.trigger = trigger;
  Link(c);

  if (trigger) {
    Queue(EventType::TriggerEnter, *ca, *cb);
  } else {
    // Bullet's normal points from body 1 to body 0 of the manifold.
    const glm::vec3 normalTowardsA = ToGlm(deepest->m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
    Queue(EventType::CollisionEnter, *ca, *cb, ToGlm(deepest->getPositionWorldOnB()), normalTowardsA,
          VelocityOf(a) - VelocityOf(b));
  }
}

void ContactTracker::PairDropped(PhysicsBody& a, PhysicsBody& b) {
  if (Contact* c = Find(a, b)) QueueCheck(*c);
}

void ContactTracker::EndStep() {
  // A manifold can go away and the pair be seen again in the same step (a compound body
  // whose children changed), so the end is decided only now.
  for (Contact* c : _toCheck) {
    if (c->seen == _step) continue;
    if (c->trigger) Queue(EventType::TriggerExit, *c->collider[0], *c->collider[1]);
    Erase(*c);
  }
  _toCheck.clear();
}

void ContactTracker::Link(Contact& c) {
  for (int side = 0; side < 2; ++side) {
    PhysicsBody& body = *c.body[side];
    c.prev[side] = nullptr;
    c.next[side] = body.contacts;
    if (body.contacts) {
      Contact& head = *body.contacts;
      head.prev[head.body[0] == &body ? 0 : 1] = &c;
    }
    body.contacts = &c;
    ++body.contactCount;
  }
}

void ContactTracker::Unlink(Contact& c, int side) {
  PhysicsBody& body = *c.body[side];
  if (c.prev[side]) {
    Contact& p = *c.prev[side];
    p.next[p.body[0] == &body ? 0 : 1] = c.next[side];
  } else {
    body.contacts = c.next[side];
  }
  if (c.next[side]) {
    Contact& n = *c.next[side];
    n.prev[n.body[0] == &body ? 0 : 1] = c.prev[side];
  }
  c.prev[side] = c.next[side] = nullptr;
  --body.contactCount;
}

void ContactTracker::Erase(Contact& c) {
  Unlink(c, 0);
  Unlink(c, 1);
  _contacts.erase(KeyOf(*c.body[0], *c.body[1]));
}

void ContactTracker::Recheck(PhysicsBody& body) {
  for (Contact* c = body.contacts; c;) {
    const int side = c->body[0] == &body ? 0 : 1;
    QueueCheck(*c);
    c = c->next[side];
  }
}

void ContactTracker::Forget(PhysicsBody& body) {
  assert(_toCheck.empty() && "bodies leave the world between steps");
  while (body.contacts) Erase(*body.contacts);
}

void ContactTracker::ColliderLeft(PhysicsBody& body, const Collider& collider) {
  Contact* c = body.contacts;
  while (c) {
    const int side = c->body[0] == &body ? 0 : 1;
    Contact* next = c->next[side];
    if (c->collider[side] == &collider) {
      if (body.colliders.empty())
        Erase(*c);
      else
        c->collider[side] = body.colliders.front();
    }
    c = next;
  }
}

void ContactTracker::ForEachPartner(PhysicsBody& body, const std::function<void(PhysicsBody&)>& fn) {
  for (Contact* c = body.contacts; c;) {
    const int side = c->body[0] == &body ? 0 : 1;
    Contact* next = c->next[side];
    fn(*c->body[1 - side]);
    c = next;
  }
}

void ContactTracker::Clear() {
  for (auto& [key, c] : _contacts) {
    for (PhysicsBody* body : c.body) {
      body->contacts = nullptr;
      body->contactCount = 0;
    }
  }
  _contacts.clear();
  _toCheck.clear();
  _events.clear();
}

void ContactTracker::Queue(EventType type, Collider& a, Collider& b, const glm::vec3& point, const glm::vec3& normal,
                           const glm::vec3& relativeVelocity) {
  // Most contacts (food landing on the ground, food against food) have nobody to tell:
  // the pair is still tracked, but no event is made and delivered for it.
  const unsigned hook = type == EventType::CollisionEnter ? engine::detail::kCollision : engine::detail::kTrigger;
  if (!Listens(a, hook) && !Listens(b, hook)) return;
  Event e{type, {&a, &b}, {a.LifeBlock(), b.LifeBlock()}, point, normal, relativeVelocity};
  _events.push_back(std::move(e));
}

bool ContactTracker::Valid(const Event& e) {
  for (int side = 0; side < 2; ++side)
    if (!e.life[side]->alive || !e.collider[side]->InPhysics()) return false;
  return true;
}

void ContactTracker::Dispatch() {
  // Callbacks may end more contacts or queue nothing new (no step runs inside them), so
  // the queue is taken whole first.
  std::vector<Event> events;
  events.swap(_events);
  for (const Event& e : events) {
    Deliver(e, 0);
    Deliver(e, 1);
  }
  // Keep the buffer's capacity for the next step.
  events.clear();
  if (_events.empty()) _events.swap(events);
}

void ContactTracker::Deliver(const Event& e, int side) {
  if (!Valid(e)) return;
  Collider& self = *e.collider[side];
  Collider& other = *e.collider[1 - side];
  Collision collision;
  if (e.type == EventType::CollisionEnter) {
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.object = collision.rigidbody ? &collision.rigidbody->GetObject() : &other.GetObject();
    collision.point = e.point;
    collision.normal = side == 0 ? e.normal : -e.normal;
    collision.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
  }

  Object* targets[2] = {&self.GetObject(), nullptr};
  if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetObject() != targets[0])
    targets[1] = &body->GetObject();
  // Handles, not pointers: a callback may add or destroy components of the same object.
  std::vector<Ref<Component>> receivers;
  for (Object* target : targets) {
    if (!target || target->IsDestroyed()) continue;
    receivers.clear();
    for (const auto& component : target->Components()) receivers.push_back(component->SelfRef());
    for (const Ref<Component>& ref : receivers) {
      if (!Valid(e)) return;
      Component* component = ref.Get();
      if (!component || !component->IsActiveAndEnabled()) continue;
      switch (e.type) {
        case EventType::TriggerEnter: component->OnTriggerEnter(other); break;
        case EventType::TriggerExit: component->OnTriggerExit(other); break;
        case EventType::CollisionEnter: component->OnCollisionEnter(collision); break;
      }
    }
  }
}

}  // namespace engine::detail
