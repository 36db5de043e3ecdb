#include "hole/food/UnstableCollectable.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

void UnstableCollectable::Awake() {
  _rigidbody = engine::RefOf(GetObject().GetComponent<engine::Rigidbody>());
  if (!_rigidbody) {
    GetLog().Error("UnstableCollectable on \"" + GetObject().Name() + "\" has no Rigidbody on its object");
    return;
  }
  _rigidbody->SetKinematic(true);
}

void UnstableCollectable::Activate() {
  if (!_rigidbody) return;
  _rigidbody->SetKinematic(false);
  const float height = GetTransform().Position().y;
  // The kick is the push of one fixed step: 100 × height as a force for 0.02 s, a hop of a
  // few metres a second. As a whole impulse it threw food hundreds of metres a second.
  _rigidbody->AddImpulse({0.0f, kImpulsePerHeight * height * GetTime().fixedDeltaTime, 0.0f});
}
