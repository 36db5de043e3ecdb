#pragma once
// Internal: the Bullet objects of one physics world, built in dependency order.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/PhysicsBody.h"
#include "engine/physics/detail/PhysicsDispatcher.h"

namespace engine::detail {

/// Bullet's dynamics world, with the per-step motion prediction limited to awake bodies:
/// Bullet predicts every body's next pose, asleep or not, though only awake ones move (a
/// sleeping body has no velocity, and its prediction is made afresh when it wakes). And the
/// bodies a step moved are listed rather than handed their poses through motion states.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Where each step appends the dynamic bodies it moved (the awake ones), in Bullet's order.
  void ListMovedIn(std::vector<PhysicsBody*>& moved) { _moved = &moved; }

  /// Bullet keeps the continuous-collision contacts of the last step until the next one
  /// starts, and does not drop those of a body it removes: release them before a body
  /// leaves, or the next step reads the freed body.
  void ReleasePredictiveContacts() {
    if (m_predictiveManifolds.size() > 0) releasePredictiveContacts();
  }

  /// Takes many rigid bodies out at once: Bullet's removeRigidBody looks for each one in its
  /// list of bodies from the start, which for thousands is quadratic. Drop their pairs first
  /// (each removal otherwise passes over all pairs twice).
  void RemoveRigidBodies(const std::vector<btRigidBody*>& bodies) {
    ReleasePredictiveContacts();
    // The base's removal on purpose: the dynamics world's own would search the list.
    for (btRigidBody* body : bodies)
      btCollisionWorld::removeCollisionObject(body);  // NOLINT(bugprone-parent-virtual-call)
    // Removed objects have lost their broadphase handle; keep the others in order.
    int kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (m_nonStaticRigidBodies[i]->getBroadphaseHandle()) m_nonStaticRigidBodies[kept++] = m_nonStaticRigidBodies[i];
    m_nonStaticRigidBodies.resize(kept);
  }

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

  /// Bullet hands each awake dynamic body's pose to its motion state, interpolated (a matrix to
  /// quaternion and back, and a virtual call, a body); the engine reads the pose from the body
  /// itself when it writes it back, so the step only lists the bodies, the same ones and in the
  /// same order as Bullet would have called.
  void synchronizeMotionStates() override {
    if (!_moved) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isActive() && !body->isStaticOrKinematicObject() && body->getMotionState())
        _moved->push_back(BodyOf(body));
    }
  }

 private:
  std::vector<PhysicsBody*>* _moved = nullptr;
};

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
  DynamicsWorld world;
};

}  // namespace engine::detail
