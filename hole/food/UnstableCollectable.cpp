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
  _rigidbody->AddImpulse({0.0f, kImpulsePerHeight * height, 0.0f});
}
