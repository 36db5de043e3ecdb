/*
 * Gives a stack item its two motions. SetPosition eases the model toward the item's origin, and
 * Update makes the item chase its target every frame, doing nothing without one.
 */
#include "finishing/staging/StackableBase.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

void StackableBase::SetPosition(const glm::vec3& position) {
  if (!_model) return;
  if (glm::dot(position, position) >= 1e-10f) _model->GetTransform().SetPosition(position);
  engine::Tweens::Of(GetWorld()).LocalMove(*_model, glm::vec3(0.0f), _moveDuration);
}

void StackableBase::Update() {
  if (!_currentTarget) return;
  engine::Transform& t = GetTransform();
  const glm::vec3 own = t.Position();
  const glm::vec3 target = _currentTarget->GetTransform().Position();
  const float dt = GetTime().deltaTime;
  const glm::vec3 goal(own.x, target.y + _followOffset.y, target.z + _followOffset.z);
  const glm::vec3 d = goal - own;
  const float length = glm::length(d);
  const float step = _forwardMoveSpeed * dt;
  // Snapping within one step prevents overshoot. Goal keeps the item's own x, so this moves only y
  // and z.
  glm::vec3 p = length <= step || length == 0.0f ? goal : own + d / length * step;
  // Sideways easing covers a fraction of the gap, capped at 1.
  p.x = p.x + (target.x - p.x) * std::clamp(_horizontalMoveSpeed * dt, 0.0f, 1.0f);
  t.SetPosition(p);
}
