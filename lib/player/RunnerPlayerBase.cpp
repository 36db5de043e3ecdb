/*
 * Carries a runner forward each frame while steering its x between the movement limits. In dynamic
 * mode a press sets the target to the current position, moves shift its x, and Move chases it;
 * PlayerInput raises those moves only for single-touch Mobile input. In exact mode Move reads the
 * finger's world point itself.
 */
#include "lib/player/RunnerPlayerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Taloro::Player {

namespace {
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  // Returning the target itself prevents overshoot and a division by zero length.
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}
}  // namespace

void RunnerPlayerBase::OnEnable() {
  if (!_playerInput) return;
  _touchStarted = engine::Connect(_playerInput->TouchBeganEvent, [this](glm::vec3 p) { OnTouchStart(p); });
  _touchMoved = engine::Connect(_playerInput->TouchMovedEvent, [this](glm::vec3 d) { DynamicMove(d); });
}

void RunnerPlayerBase::OnDisable() {
  _touchStarted.Reset();
  _touchMoved.Reset();
}

// Starting from the present place drops travel left over from an earlier drag.
void RunnerPlayerBase::OnTouchStart(const glm::vec3& /*position*/) { _targetPosition = GetTransform().Position(); }

void RunnerPlayerBase::DynamicMove(const glm::vec3& delta) {
  if (_handlingType != HandlingType::DynamicTouchPosition) return;
  // A zero-width range would divide by zero: no travel counts there, and the clamp below
  // keeps the target on the only allowed x anyway.
  const float range = std::abs(_maxMovementX) + std::abs(_minMovementX);
  // Travel is a share of the range: with limits -2 and 2, a delta of -1 gives 0.25, where the gain
  // curve is read. At gain 1 a target x of 0 becomes 1, since delta is previous minus current.
  const float travel = range > 0.0f ? std::abs(delta.x) / range : 0.0f;
  const float gain = _dynamicSensitivity.Evaluate(travel);
  const float x = std::min(std::max(_targetPosition.x - delta.x * gain, _minMovementX), _maxMovementX);
  // Move uses only the x and takes y and z from the runner.
  _targetPosition = glm::vec3(x, 0.0f, 0.0f);
}

bool RunnerPlayerBase::SideIsFree(const glm::vec3& direction) const {
  auto* physics = GetWorld().Find<engine::PhysicsWorld>();
  if (!physics) return true;
  engine::RaycastHit hit;
  return !physics->Raycast(GetTransform().Position(), direction, _restictDistance, hit, _restrictionLayer);
}

void RunnerPlayerBase::Move() {
  // Blocking stops the forward run as well as the steering.
  if (ActionsBlocked()) return;
  engine::Transform& t = GetTransform();
  const float dt = GetTime().deltaTime;
  glm::vec3 position = t.Position();

  if (_handlingType == HandlingType::DynamicTouchPosition) {
    const glm::vec3 target(_targetPosition.x, position.y, position.z);
    position = MoveTowards(position, target, _directionChangeSpeed * dt);
  } else if (_playerInput && _playerInput->IsTouching()) {
    const bool rightFree = !_restrictMovementOnHorizontal || SideIsFree(t.Right());
    const bool leftFree = !_restrictMovementOnHorizontal || SideIsFree(-t.Right());
    const float tx = _playerInput->CalculateTouchToWorldPosition(_playerInput->TouchPosition(), false, 0.0f).x;
    // A blocked side stops steering that way only, and the forward run goes on.
    if ((tx > position.x && rightFree) || (tx < position.x && leftFree)) {
      position = MoveTowards(position, glm::vec3(tx, position.y, position.z), _directionChangeSpeed * dt);
    }
  }
  // Applies to both handling modes, and also pulls in a runner that stands outside the limits.
  position.x = std::min(std::max(position.x, _minMovementX), _maxMovementX);
  position += t.Forward() * dt * _moveSpeed;
  t.SetPosition(position);
}

}  // namespace Taloro::Player
