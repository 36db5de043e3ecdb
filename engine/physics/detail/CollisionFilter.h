#pragma once
// Internal: which pairs of bodies may touch, from their kinds and the layer matrix.
// Bullet asks it when a broadphase pair is created; the near callback asks again every
// step so that a matrix change or a body leaving takes effect on existing pairs.
#include <array>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace engine::detail {

class CollisionFilter final : public btOverlapFilterCallback {
 public:
  CollisionFilter() { _matrix.fill(kAllLayers); }

  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const { return (_matrix[a & 31] & LayerBit(b)) != 0; }

  bool CanPair(const PhysicsBody& a, const PhysicsBody& b) const;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  std::array<LayerMask, 32> _matrix;
};

}  // namespace engine::detail
