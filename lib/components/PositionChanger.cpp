/*
 * Start chooses a target mark and a speed, and Update then steps the object towards the target by
 * speed times frame time. When looping, each arrival picks the next target, raises the event and
 * draws a new rest time and speed. Without looping the object keeps to its target and no event is
 * raised.
 */
#include "lib/components/PositionChanger.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "lib/util/Helpers.h"

namespace Taloro::Components {

namespace {
bool Near(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  // The squared distance saves a square root: 1e-10 corresponds to 0.00001 units.
  return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void PositionChanger::SetData(engine::Object& startLocation, engine::Object& endLocation) {
  _startingLocation = startLocation.SelfRef();
  _endLocation = endLocation.SelfRef();
}

void PositionChanger::Start() {
  if (!_startingLocation || !_endLocation) return;  // an authoring error: nothing to shuttle between
  _target = _endLocation;
  engine::Transform& t = GetTransform();
  if (_startInRandomPositionInRange) {
    t.SetPosition(Helpers::GetRandomVector3Between(_startingLocation->GetTransform().Position(),
                                                   _endLocation->GetTransform().Position(), Rng()));
    // With reset on finish, travel runs only from start to end, so the end mark stays the target.
    if (!_resetOnFinish) _target = Rng().Value() > 0.5f ? _endLocation : _startingLocation;
  }
  if (_lookAtY) Helpers::LookAtY(t, _target->GetTransform());
  _currentMoveSpeed = _moveSpeedRange.GetRandomValue(Rng());
  if (_startActivated) _isActive = true;
}

void PositionChanger::Update() {
  if (!_isActive || !_target || !_startingLocation || !_endLocation) return;
  const float dt = GetTime().deltaTime;
  if (_currentRestDuration > 0.0f) {
    _currentRestDuration -= dt;
    return;
  }
  engine::Transform& t = GetTransform();
  const glm::vec3 goal = _target->GetTransform().Position();
  const glm::vec3 d = goal - t.Position();
  const float length = glm::length(d);
  const float step = _currentMoveSpeed * dt;
  // Taking the goal itself when it is within one step prevents overshoot: at speed 2 and dt 0.1
  // the step is 0.2, so an object 0.15 away lands exactly. The zero test keeps the division
  // defined.
  t.SetPosition(length <= step || length == 0.0f ? goal : t.Position() + d / length * step);

  if (!_isLooping || !Near(t.Position(), goal)) return;
  if (Near(t.Position(), _startingLocation->GetTransform().Position())) {
    _target = _endLocation;
  } else if (_resetOnFinish) {
    // The jump comes before the turn and the event below, so both already see the start position.
    t.SetPosition(_startingLocation->GetTransform().Position());
    _target = _endLocation;
  } else {
    _target = _startingLocation;
  }
  if (_lookAtY) Helpers::LookAtY(t, _target->GetTransform());
  OnPositionReached.Raise();
  _currentRestDuration = _restDurationRange.GetRandomValue(Rng());
  _currentMoveSpeed = _moveSpeedRange.GetRandomValue(Rng());
}

}  // namespace Taloro::Components
