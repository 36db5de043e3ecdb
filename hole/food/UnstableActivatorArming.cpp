/*
 * Runs a one-way sequence over fixed steps: Waiting until the hole is in reach, Armed with the
 * trigger on, then Spent. Awake switches the trigger off, so nothing is reported before the hole
 * arrives.
 */
#include "hole/food/UnstableActivatorArming.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

void UnstableActivatorArming::Awake() {
  if (!_trigger) _trigger = engine::RefOf(GetObject().GetComponent<engine::BoxCollider>());
  if (!_trigger) {
    GetLog().Error("UnstableActivatorArming on \"" + GetObject().Name() + "\" has no box trigger");
    // Spent makes FixedUpdate do nothing, so the missing trigger is reported just once.
    _phase = Phase::Spent;
    return;
  }
  _trigger->SetEnabled(false);
}

bool UnstableActivatorArming::HoleInReach() const {
  if (!_trigger || !_hole || !_hole->IsActiveAndEnabled()) return false;
  const engine::Transform& box = _trigger->GetTransform();
  const glm::vec3 center = box.Position() + _trigger->Center();
  const glm::vec3 half = glm::abs(_trigger->Size() * box.LossyScale()) * 0.5f;
  const glm::vec3 hole = _hole->GetTransform().Position();
  // Distance from the hole's centre to the box's footprint (zero inside it).
  const glm::vec2 outside =
      glm::max(glm::abs(glm::vec2(hole.x - center.x, hole.z - center.z)) - glm::vec2(half.x, half.z), glm::vec2(0.0f));
  // With an opening radius of 1 the reach is 3.2. A hole 3 past one side is in reach; 3 past both
  // sides of a corner is about 4.24 away and is not.
  return glm::length(outside) <= _reachInOpeningRadii * _hole->WorldRadius();
}

void UnstableActivatorArming::FixedUpdate() {
  switch (_phase) {
    case Phase::Waiting:
      if (!HoleInReach()) return;
      // Joins the physics at this step: what stands inside is reported as entering it.
      _trigger->SetEnabled(true);
      _phase = Phase::Armed;
      return;
    case Phase::Armed:
      if (_trigger) _trigger->SetEnabled(false);
      _phase = Phase::Spent;
      return;
    case Phase::Spent: return;
  }
}
