/*
 * Decides which bodies may form a pair. Bullet's broadphase asks needBroadphaseCollision, which
 * hands both bodies to CanPair; that rules out pairs by liveness and kind before looking at
 * layers.
 */
#include "engine/physics/detail/CollisionFilter.h"

namespace engine::detail {

// Writes both halves of the matrix, so the order of the layers never matters. Indices wrap: 33
// becomes 1, -1 becomes 31.
void CollisionFilter::SetLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    _matrix[a] |= LayerBit(b);
    _matrix[b] |= LayerBit(a);
  } else {
    _matrix[a] &= ~LayerBit(b);
    _matrix[b] &= ~LayerBit(a);
  }
}

bool CollisionFilter::CanPair(const PhysicsBody& a, const PhysicsBody& b) const {
  if (!a.alive || !b.alive) return false;
  const bool triggerA = a.kind == BodyKind::Trigger;
  const bool triggerB = b.kind == BodyKind::Trigger;
  if (triggerA && triggerB) return false;
  if (triggerA || triggerB) {
    const PhysicsBody& trigger = triggerA ? a : b;
    const PhysicsBody& other = triggerA ? b : a;
    if (other.kind == BodyKind::Static) return false;
    // Without the null test, two bodies lacking a rigidbody would pass for one owner's.
    if (trigger.rigidbody && trigger.rigidbody == other.rigidbody) return false;  // its own body
  } else if (a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic) {
    // At least one solid body must be dynamic: kinematic against static gets no pair.
    return false;
  }
  return GetLayerCollision(a.layer, b.layer);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const PhysicsBody* a = BodyOf(proxy0);
  const PhysicsBody* b = BodyOf(proxy1);
  return a && b && CanPair(*a, *b);
}

}  // namespace engine::detail
