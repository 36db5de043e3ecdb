#pragma once
// Internal: the Bullet objects of one physics world, built in dependency order.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/PhysicsDispatcher.h"

namespace engine::detail {

struct BulletWorld {
  BulletWorld(const CollisionFilter& filter, ContactTracker& contacts, const HoleOpenings& holes,
              btOverlapFilterCallback& pairFilter)
      : dispatcher(config, filter, contacts, holes), world(&dispatcher, &broadphase, &solver, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // Resting bodies keep their bounding boxes: with thousands asleep this matters.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  }
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDefaultCollisionConfiguration config;
  PhysicsDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
};

}  // namespace engine::detail
