/*
 * Plays a small staged scene from two keys, using tweens chained by their completion callbacks.
 * Space starts the trap and the character together; both slides take _movementDuration, so they
 * arrive at about the same time. Then the trap goes on to its second mark while the character
 * falls and, once tipped over, changes to its slow moving animation. Callbacks hold a reference to
 * this object and test it before using any member.
 */
#include "finishing/staging/CreativeMovement.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

void CreativeMovement::Awake() {
  if (!_animator) _animator = engine::RefOf(GetObject().GetComponentInChildren<engine::Animator>(true));
}

void CreativeMovement::Update() {
  const engine::Input& in = GetInput();
  if (in.GetKeyDown(engine::Key::Space)) {
    TrapMovement();
    AnimationMovement();
  }
  if (in.GetKeyDown(engine::Key::X) && _finger) {
    engine::Tweens::Of(GetWorld()).PunchScale(*_finger, glm::vec3(1.2f), 0.2f, 10, 1.0f);
  }
}

void CreativeMovement::TrapMovement() {
  if (!_trap || !_stopLocation || !_trapStopLocation) return;
  auto& tweens = engine::Tweens::Of(GetWorld());
  // The marks' world positions are applied as local positions: the same for objects at the
  // scene root, which is where staging scenes keep them.
  const glm::vec3 first = _stopLocation->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  tweens.LocalMove(*_trap, first, _movementDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, trap = _trap, mark = _trapStopLocation, life = SelfRef()] {
        // The scene may have lost any of the three while the first slide ran, and the captured
        // this may be used only after life has been tested.
        if (!life || !trap || !mark) return;
        engine::Tweens::Of(GetWorld())
            .LocalMove(*trap, mark->GetTransform().Position(), _movementDuration)
            .SetEase(engine::Ease::Linear);
      });
}

void CreativeMovement::AnimationMovement() {
  // Needs only the one mark, so the character still slides and falls in a scene without a trap.
  if (!_stopLocation) return;
  engine::Tweens::Of(GetWorld())
      .LocalMove(GetObject(), _stopLocation->GetTransform().Position(), _movementDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, life = SelfRef()] {
        if (!life) return;
        GetLog().Info("falling");
        StartSequence(Fall());
      });
}

void CreativeMovement::InGameAnimation() {
  if (!_animator) return;
  // After a fall this also slows the animator down from the 2.0 set in Fall.
  _animator->speed = 0.3f;
  _animator->SetBool("isMoving", true);
}

engine::Sequence CreativeMovement::Fall() {
  if (_animator) {
    _animator->speed = 2.0f;
    _animator->SetTrigger("Fall");
  }
  // The fall pose tips the character 90 degrees forward from its own orientation.
  const glm::vec3 pose = GetTransform().EulerAngles() + glm::vec3(90.0f, 0.0f, 0.0f);
  engine::Tweens::Of(GetWorld()).Rotate(GetObject(), pose, _rotateDuration).OnComplete([this, life = SelfRef()] {
    if (!life) return;
    InGameAnimation();
  });
  co_await engine::wait::Seconds(0.5);
}
