#include "engine/physics/detail/PhysicsDispatcher.h"

#include <cstdint>

#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/HoleOpenings.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace engine::detail {

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration& config, const CollisionFilter& filter,
                                     ContactTracker& contacts, const HoleOpenings& holes)
    : btCollisionDispatcher(&config), _filter(&filter), _contacts(&contacts), _holes(&holes) {
  setNearCallback(&PhysicsDispatcher::NearCallback);
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  static_cast<PhysicsDispatcher&>(dispatcher).Near(pair, info);
}

void PhysicsDispatcher::ClearManifolds(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  _manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(_manifolds);
  for (int i = 0; i < _manifolds.size(); ++i) _manifolds[i]->clearManifold();
}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  _pairs = pairCache;
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
  _pairs = nullptr;
}

// Bullet walks the pair array in order, and each pair's proxies, collision objects, bodies,
// collision algorithm and contact manifold are separate allocations spread over memory: with
// thousands of pairs, waiting for them is much of a pair's cost. They are fetched some pairs
// ahead, each stage reading what the stage before it fetched.
void PhysicsDispatcher::FetchAhead(const btBroadphasePair& pair) {
  if (!_pairs) return;
  constexpr int kAhead = 8;
  const btBroadphasePair* first = _pairs->getOverlappingPairArrayPtr();
  const int count = _pairs->getNumOverlappingPairs();
  const auto at = reinterpret_cast<std::uintptr_t>(&pair);
  const auto begin = reinterpret_cast<std::uintptr_t>(first);
  // Bullet may dispatch a sorted copy instead (deterministic pairs): nothing to fetch then.
  if (count == 0 || at < begin || at >= begin + sizeof(btBroadphasePair) * static_cast<std::size_t>(count)) return;
  const int i = static_cast<int>((at - begin) / sizeof(btBroadphasePair));
  if (i + 2 * kAhead < count) {
    __builtin_prefetch(first[i + 2 * kAhead].m_pProxy0);
    __builtin_prefetch(first[i + 2 * kAhead].m_pProxy1);
  }
  if (i + kAhead < count) {
    if (first[i + kAhead].m_algorithm) __builtin_prefetch(first[i + kAhead].m_algorithm);
    for (const btBroadphaseProxy* proxy : {first[i + kAhead].m_pProxy0, first[i + kAhead].m_pProxy1}) {
      const char* object = static_cast<const char*>(proxy->m_clientObject);
      for (std::size_t offset = 0; offset < sizeof(btCollisionObject); offset += 64)
        __builtin_prefetch(object + offset);
    }
  }
  if (i + kAhead / 2 < count) {
    if (btCollisionAlgorithm* algorithm = first[i + kAhead / 2].m_algorithm) {
      _ahead.resize(0);
      algorithm->getAllContactManifolds(_ahead);
      for (int m = 0; m < _ahead.size(); ++m) {
        const char* bytes = reinterpret_cast<const char*>(_ahead[m]);
        for (std::size_t offset = 0; offset < sizeof(btPersistentManifold); offset += 64)
          __builtin_prefetch(bytes + offset);
      }
    }
    for (const btBroadphaseProxy* proxy : {first[i + kAhead / 2].m_pProxy0, first[i + kAhead / 2].m_pProxy1}) {
      if (const PhysicsBody* body = BodyOf(proxy)) {
        const char* bytes = reinterpret_cast<const char*>(body);
        for (std::size_t offset = 0; offset < sizeof(PhysicsBody); offset += 64) __builtin_prefetch(bytes + offset);
      }
    }
  }
}

// Runs for every overlapping broadphase pair on every step (filters and masks are asked only
// when a pair is created), so it is where pairs can be dropped as the world changes: by the
// layer matrix, by a body leaving, or by a hole opening under food resting on the ground.
void PhysicsDispatcher::Near(btBroadphasePair& pair, const btDispatcherInfo& info) {
  auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!needsCollision(object0, object1)) return;  // both asleep (or static): state unchanged
  // Pairs with an awake body come in runs (food landing, the food around an opening); among
  // sleeping pairs fetching ahead would only load what is never read.
  FetchAhead(pair);
  PhysicsBody* a = BodyOf(object0);
  PhysicsBody* b = BodyOf(object1);
  if (!a || !b) return;
  if (!_filter->CanPair(*a, *b) || _holes->PassesThrough(*a, *b)) {
    // Skipping the pair is not enough: the solver would keep using the manifold's old points.
    ClearManifolds(pair);
    _contacts->PairDropped(*a, *b);
    return;
  }

  // The rest follows Bullet's default near callback (discrete collision detection).
  btCollisionObjectWrapper wrap0(nullptr, object0->getCollisionShape(), object0, object0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper wrap1(nullptr, object1->getCollisionShape(), object1, object1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  ContactTracker::Prefetch(*a, *b);
  btManifoldResult result(&wrap0, &wrap1);
  pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
  _contacts->PairProcessed(*a, *b, *pair.m_algorithm);
}

void PhysicsDispatcher::releaseManifold(btPersistentManifold* manifold) {
  if (_inStep) {
    PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(manifold->getBody0()));
    PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(manifold->getBody1()));
    if (a && b) _contacts->PairDropped(*a, *b);
  }
  btCollisionDispatcher::releaseManifold(manifold);
}

}  // namespace engine::detail
