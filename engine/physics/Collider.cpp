/*
 * Keeps the physics registry informed as a collider is enabled, disabled, changed or destroyed. A
 * non-null _physics marks membership; the setters store their value before telling the registry,
 * so outside physics the value just waits until the collider joins.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Collider::~Collider() {
  if (_physics) _physics->Registry().RemoveCollider(*this);
}

void Collider::OnEnable() {
  // A world that adopted this collider earlier has set _physics, and it must not be added twice.
  if (_physics) return;
  if (auto* physics = GetWorld().Find<PhysicsWorld>())
    physics->Registry().AddCollider(*this);
  else
    GetLog().Warning("Collider on \"" + GetObject().Name() + "\": no PhysicsWorld is installed, it does not collide");
}

void Collider::OnDisable() {
  if (_physics) _physics->Registry().RemoveCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_physics) _physics->Registry().ColliderRehome(*this);
}

void Collider::SetGround(bool ground) {
  if (ground == _isGround) return;
  _isGround = ground;
  if (_physics) _physics->Registry().ColliderRehome(*this);
}

void Collider::ShapeChanged() {
  if (_physics) _physics->Registry().ColliderChanged(*this);
}

// Until a body is assigned, the walk starts at the collider's own object, so a Rigidbody there
// wins over an ancestor's, and a disabled one is passed over.
Rigidbody* Collider::AttachedRigidbody() const {
  if (_physics && _body) return _owner;
  // Not placed yet: the body it is going to join.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    for (const auto& component : t->GetObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace engine
