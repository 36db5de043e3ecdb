#pragma once
// A bare Bullet world, built the way the engine builds its own, for the benchmarks that
// compare the engine's physics with Bullet alone.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace bench {

struct BareBulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btMotionState>> motions;

  BareBulletWorld() {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  }
  ~BareBulletWorld() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
      world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
  BareBulletWorld(const BareBulletWorld&) = delete;
  BareBulletWorld& operator=(const BareBulletWorld&) = delete;

  /// A static box that sleeps from the start, as the engine's static bodies do; 0.5 is
  /// Bullet's own default friction.
  void AddStaticBox(const glm::vec3& center, const glm::vec3& size, float friction = 0.5f) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->setFriction(friction);
    o->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  /// A trigger that is always awake, so its pairs with sleeping bodies are still looked at.
  void AddTrigger(std::unique_ptr<btCollisionShape> shape, const glm::vec3& center) {
    shapes.push_back(std::move(shape));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z)));
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  /// A dynamic body with the engine's angular damping; round bodies get rolling friction.
  void AddBody(std::unique_ptr<btCollisionShape> shape, btScalar mass, const glm::vec3& position,
               btScalar rollingFriction = 0.0f) {
    shapes.push_back(std::move(shape));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(mass, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z))));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shapes.back().get(), inertia);
    info.m_angularDamping = 0.05f;
    info.m_rollingFriction = rollingFriction;
    info.m_spinningFriction = rollingFriction;
    auto body = std::make_unique<btRigidBody>(info);
    world.addRigidBody(body.get());
    objects.push_back(std::move(body));
  }
  /// Dynamic bodies still awake.
  int AwakeCount() const {
    int n = 0;
    for (const auto& o : objects) n += !o->isStaticOrKinematicObject() && o->isActive();
    return n;
  }
};

}  // namespace bench
