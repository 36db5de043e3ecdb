/*
 * Start picks one of the two orientations at random, and Update turns towards it at a speed in
 * degrees per second. When looping, reaching it swaps the target, raises the event and draws a new
 * rest time and speed; otherwise the rotation settles there.
 */
#include "lib/components/RotationChanger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace Taloro::Components {

namespace {
constexpr float kSame = 0.999999f;
// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped.
bool Same(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > kSame; }
}  // namespace

void RotationChanger::Start() {
  if (!_startingLocation || !_endLocation) return;
  _targetRotation =
      Rng().Value() > 0.5f ? _startingLocation->GetTransform().Rotation() : _endLocation->GetTransform().Rotation();
  _currentRotationSpeed = _rotationSpeedRange.GetRandomValue(Rng());
}

void RotationChanger::Update() {
  if (!_startingLocation || !_endLocation) return;
  const float dt = GetTime().deltaTime;
  if (_currentRestDuration > 0.0f) {
    _currentRestDuration -= dt;
    return;
  }
  engine::Transform& t = GetTransform();
  const glm::quat r = t.Rotation();
  const float d = std::min(std::abs(glm::dot(r, _targetRotation)), 1.0f);
  const float angle = d > kSame ? 0.0f : glm::degrees(2.0f * std::acos(d));
  const float step = _currentRotationSpeed * dt;
  // At speed 90 and dt 0.1 the step is 9 degrees; with 45 degrees left, slerp covers 0.2 of the
  // way.
  t.SetRotation(angle == 0.0f ? _targetRotation : glm::slerp(r, _targetRotation, std::min(1.0f, step / angle)));

  if (!_isLooping || !Same(t.Rotation(), _targetRotation)) return;
  const glm::quat start = _startingLocation->GetTransform().Rotation();
  _targetRotation = Same(t.Rotation(), start) ? _endLocation->GetTransform().Rotation() : start;
  OnPositionReached.Raise();
  _currentRestDuration = _restDurationRange.GetRandomValue(Rng());
  _currentRotationSpeed = _rotationSpeedRange.GetRandomValue(Rng());
}

}  // namespace Taloro::Components
