/*
 * Each update picks a goal, then steps straight at it by at most the speed times the frame time.
 */
#include "hole/feedback/PositionFollower.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

void PositionFollower::Update() {
  glm::vec3 goal;
  if (engine::Object* target = _target.Get()) {
    const engine::Transform& t = target->GetTransform();
    goal = (_useLocalSpace ? t.LocalPosition() : t.Position()) + _offset;
  } else if (_useDefaultPosition) {
    // Taken as is: _offset applies only to a target.
    goal = _defaultPosition;
  } else {
    return;
  }
  engine::Transform& own = GetTransform();
  const glm::vec3 current = _useLocalSpace ? own.LocalPosition() : own.Position();
  const glm::vec3 gap = goal - current;
  const float distance = glm::length(gap);
  const float step = _followSpeed * GetTime().deltaTime;
  // Snaps to the goal instead of overshooting; a gap of 10 with a step of 2 covers a fifth.
  const glm::vec3 next = distance <= step ? goal : current + gap * (step / distance);
  if (_useLocalSpace)
    own.SetLocalPosition(next);
  else
    own.SetPosition(next);
}
