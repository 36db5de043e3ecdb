#pragma once
// Internal: Bullet's collision dispatcher with the engine's near callback, which applies
// the pair rules, the hole openings and the contact bookkeeping to every processed pair.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class CollisionFilter;
class ContactTracker;
class HoleOpenings;

class PhysicsDispatcher final : public btCollisionDispatcher {
 public:
  PhysicsDispatcher(btCollisionConfiguration& config, const CollisionFilter& filter, ContactTracker& contacts,
                    const HoleOpenings& holes);

  /// Contact bookkeeping only happens inside a step; outside it manifolds go with their bodies.
  void SetInStep(bool inStep) { _inStep = inStep; }
  void releaseManifold(btPersistentManifold* manifold) override;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void Near(btBroadphasePair& pair, const btDispatcherInfo& info);
  void ClearManifolds(btBroadphasePair& pair);
  void FetchAhead(const btBroadphasePair& pair);

  const CollisionFilter* _filter;
  ContactTracker* _contacts;
  const HoleOpenings* _holes;
  btManifoldArray _manifolds;
  btManifoldArray _ahead;
  /// The pairs being dispatched, while they are.
  btOverlappingPairCache* _pairs = nullptr;
  bool _inStep = false;
};

}  // namespace engine::detail
