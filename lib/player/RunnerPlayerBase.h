#pragma once
// A runner that moves forward on its own and steers sideways under the finger: either
// towards the world point under the finger, or by the finger's travel scaled by a gain curve.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"
#include "lib/player/PlayerBase.h"

namespace Taloro::Player {

enum class HandlingType { ExactTouchPosition = 0, DynamicTouchPosition = 1 };

class RunnerPlayerBase : public PlayerBase {
 public:
  void OnUpdate() override { Move(); }
  void OnEnable() override;
  void OnDisable() override;

  // Editor data.
  bool _restrictMovementOnHorizontal = false;
  engine::LayerMask _restrictionLayer = 0;
  HandlingType _handlingType = HandlingType::ExactTouchPosition;
  engine::AnimationCurve _dynamicSensitivity = engine::AnimationCurve::Constant(1.0f);
  float _restictDistance = 1.0f;
  float _moveSpeed = 0.0f;
  float _directionChangeSpeed = 0.0f;
  float _minMovementX = 0.0f;
  float _maxMovementX = 0.0f;

  const glm::vec3& TargetPosition() const { return _targetPosition; }

 protected:
  virtual void Move();
  void OnTouchStart(const glm::vec3& position);
  void DynamicMove(const glm::vec3& delta);

  glm::vec3 _targetPosition{0.0f};

 private:
  bool SideIsFree(const glm::vec3& direction) const;

  engine::Connection _touchStarted;
  engine::Connection _touchMoved;
};

}  // namespace Taloro::Player
