#pragma once
// Staging of short capture shots from the keyboard: Space slides a character and a trap to
// their marks and makes the character fall; X pops a pointing finger. Lives only in scenes
// built for capturing footage.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"

class CreativeMovement : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  void TrapMovement();
  void AnimationMovement();
  /// Animation speed 0.3 and "isMoving" on; bound in the scene.
  void InGameAnimation();

  // Editor data.
  float _movementDuration = 1.0f;
  float _rotateDuration = 0.5f;
  engine::Ref<engine::Object> _stopLocation;
  engine::Ref<engine::Object> _trapStopLocation;
  engine::Ref<engine::Object> _trap;
  engine::Ref<engine::Object> _finger;
  engine::Ref<engine::Animator> _animator;

 private:
  engine::Sequence Fall();
};
