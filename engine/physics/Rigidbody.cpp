/*
 * Keeps a body's settings and early motion on the component, and works on the Bullet body directly
 * once the registry has built it. Velocities, forces and sleep requests given before that wait in
 * the fields, which BuildRigid hands over. Changes to mass, the kinematic flag or gravity use mark
 * the body for a rebuild instead. Velocity, force and wake calls bring a dormant body back first,
 * while reads, damping and Sleep() leave it where it is.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyRegistry.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Footprint.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

using detail::BodyRegistry;
using detail::ToBt;
using detail::ToGlm;

namespace {

/// The Bullet body when forces can go straight to it, else nullptr (the settings wait).
btRigidBody* Live(const detail::PhysicsBody* body) { return BodyRegistry::IsLive(body) ? body->Rigid() : nullptr; }

/// Live, for a change to its motion: a body resting out of Bullet's world comes back first.
btRigidBody* LiveToChange(BodyRegistry* registry, detail::PhysicsBody* body) {
  // Restore also brings back the dormant bodies whose boxes touch this one, so a pile returns as a
  // whole.
  if (registry && body && body->dormant) registry->Restore(*body);
  return Live(body);
}

}  // namespace

Rigidbody::~Rigidbody() {
  // True stops the registry from homing the colliders again, as it does after a mere disable.
  if (_physics) _physics->Registry().RemoveRigidbody(*this, true);
}

void Rigidbody::OnEnable() {
  if (_physics) return;
  if (auto* physics = GetWorld().Find<PhysicsWorld>())
    physics->Registry().AddRigidbody(*this);
  else
    GetLog().Warning("Rigidbody on \"" + GetObject().Name() + "\": no PhysicsWorld is installed, it does not move");
}

void Rigidbody::OnDisable() {
  if (_physics) _physics->Registry().RemoveRigidbody(*this, false);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negation so that NaN is refused too; Velocity() divides by the mass.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    GetLog().Warning("Rigidbody on \"" + GetObject().Name() + "\": mass " + std::to_string(mass) +
                     " refused, it must be above zero");
    return;
  }
  _mass = mass;
  // The rebuild computes the inertia anew; MarkDirty saves the built body's velocities first, so
  // its motion carries over.
  if (_physics) _physics->Registry().RigidbodyChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  if (_physics) _physics->Registry().RigidbodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == _useGravity) return;
  _useGravity = use;
  if (_physics) _physics->Registry().RigidbodyChanged(*this);
}

void Rigidbody::SetDrag(float linear, float angular) {
  _drag = linear;
  _angularDrag = angular;
  if (btRigidBody* body = Live(_body)) body->setDamping(linear, angular);
}

glm::vec3 Rigidbody::Velocity() const {
  if (const btRigidBody* body = Live(_body)) return ToGlm(body->getLinearVelocity());
  // A waiting impulse counts as already applied: velocity 1, impulse 4 and mass 2 give 3. A
  // waiting force is left out, since its effect depends on the step's length.
  return _velocity + _pendingImpulse / _mass;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (btRigidBody* body = LiveToChange(_physics ? &_physics->Registry() : nullptr, _body)) {
    // Bullet derives a kinematic body's velocity from the poses it is given.
    if (_isKinematic) return;
    body->setLinearVelocity(ToBt(velocity));
    body->activate(true);
    return;
  }
  _velocity = velocity;
}

glm::vec3 Rigidbody::AngularVelocity() const {
  if (const btRigidBody* body = Live(_body)) return ToGlm(body->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (btRigidBody* body = LiveToChange(_physics ? &_physics->Registry() : nullptr, _body)) {
    if (_isKinematic) return;
    body->setAngularVelocity(ToBt(velocity));
    body->activate(true);
    return;
  }
  _angularVelocity = velocity;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (_isKinematic) return;
  if (btRigidBody* body = LiveToChange(_physics ? &_physics->Registry() : nullptr, _body)) {
    body->activate(true);  // a sleeping body ignores forces
    if (mode == ForceMode::Force)
      body->applyCentralForce(ToBt(force));
    else
      body->applyCentralImpulse(ToBt(force));
    return;
  }
  if (mode == ForceMode::Force)
    _pendingForce += force;
  else
    _pendingImpulse += force;
  // A later push cancels an earlier sleep request; otherwise BuildRigid would zero the velocity
  // the push gave.
  _sleepRequested = false;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (_isKinematic) return;
  if (btRigidBody* body = LiveToChange(_physics ? &_physics->Registry() : nullptr, _body)) {
    body->activate(true);
    if (mode == ForceMode::Force)
      body->applyTorque(ToBt(torque));
    else
      body->applyTorqueImpulse(ToBt(torque));
    return;
  }
  if (mode == ForceMode::Force)
    _pendingTorque += torque;
  else
    _pendingTorqueImpulse += torque;
  _sleepRequested = false;
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const glm::vec3 position = WorldCenterOfMass();
  const float distance = glm::length(position - center);
  if (radius > 0.0f && distance > radius) return;
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered centre; the falloff keeps the real one. With force 100,
  // radius 10, the centre at the origin, the body at (3, 0, 0) and a modifier of 4, the falloff is
  // 0.7, the direction (0.6, 0.8, 0) and the push (42, 56, 0).
  const glm::vec3 away = position - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(away);
  // A body right at the lowered centre has no direction away from it, so it goes straight up
  // instead of dividing by zero.
  const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  // Live rather than LiveToChange: a dormant body is asleep already and need not come back.
  if (btRigidBody* body = Live(_body)) {
    if (_isKinematic) return;
    body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  // BuildRigid then starts a dynamic body dormant, with its velocities zeroed.
  _sleepRequested = true;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = LiveToChange(_physics ? &_physics->Registry() : nullptr, _body)) {
    if (!_isKinematic) body->activate(true);
    return;
  }
  _sleepRequested = false;
}

bool Rigidbody::IsSleeping() const {
  if (const btRigidBody* body = Live(_body)) return !_isKinematic && !body->isActive();
  return _sleepRequested;
}

void Rigidbody::SetPosition(const glm::vec3& position) {
  GetTransform().SetPosition(position);
  // A kinematic body takes its pose from the transform before the next step, and an unbuilt one
  // when it is built. The pose is read back from the transform so that BeforeStep finds it equal
  // and does not teleport again.
  if (Live(_body) && !_isKinematic)
    _physics->Registry().Teleport(*_body, GetTransform().Position(), GetTransform().Rotation());
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
  GetTransform().SetRotation(rotation);
  if (Live(_body) && !_isKinematic)
    _physics->Registry().Teleport(*_body, GetTransform().Position(), GetTransform().Rotation());
}

float Rigidbody::FootprintHalfSize() const {
  if (!BodyRegistry::IsLive(_body) || !_body->object) return -1.0f;
  return detail::FootprintHalfSize(*_body->object);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  if (const btRigidBody* body = Live(_body)) return ToGlm(body->getCenterOfMassPosition());
  const glm::vec3 local = _body ? _body->centerOfMass : glm::vec3(0.0f);
  // The offset is in world units along the body's axes, with scale already included, so it is only
  // rotated.
  return GetTransform().Position() + GetTransform().Rotation() * local;
}

}  // namespace engine
