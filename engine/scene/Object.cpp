/*
 * Passes changes of the active flag, the parent and the component list on to the world, and
 * searches children by name. With an active-state change goes the parent's state in the hierarchy;
 * a root counts as having an active parent.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

namespace engine {

Object::Object(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {}

Object::~Object() { _life->alive = false; }

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  if (IsDestroyed()) return;
  const Transform* parent = _transform.Parent();
  const bool parentActive = parent ? parent->GetObject().ActiveInHierarchy() : true;
  _world->PropagateActive(*this, parentActive);
}

void Object::RegisterComponent(Component& c, unsigned hookMask) {
  _hookMask |= hookMask;
  _world->OnComponentAdded(c, hookMask);
}

void Object::OnParentChanged() {
  if (IsDestroyed()) return;
  const Transform* parent = _transform.Parent();
  const bool parentActive = parent ? parent->GetObject().ActiveInHierarchy() : true;
  _world->PropagateActive(*this, parentActive);
}

// With children A and X, where A holds another X, A's X is found first. A destroyed child is
// skipped with everything below it.
Object* Object::FindChild(const std::string& name) const {
  for (Transform* child : _transform.Children()) {
    Object& o = child->GetObject();
    if (o.IsDestroyed()) continue;
    if (o.Name() == name) return &o;
    if (Object* deeper = o.FindChild(name)) return deeper;
  }
  return nullptr;
}

}  // namespace engine
