#pragma once
// The first level's drag hint: a hand that slides left and right under the hole while the
// level is being played and the player has not steered yet. The first steer (the stick, a
// drag, the keys or a pad) sends it away for good in this level; it never takes a press, so
// the drag it asks for reaches the joystick under it.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/FloatingJoystick.h"
#include "flow/state/GameStateMachine.h"

class DragHint : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  /// True once the player has steered: the hint stays hidden from then on.
  bool Dismissed() const { return _dismissed; }

  // Editor data.
  engine::Ref<engine::Object> _hint;    ///< an interface element (UiRect) under a screen-wide canvas
  engine::Ref<engine::Object> _hand;    ///< the child of the hint that slides
  engine::Ref<engine::Object> _target;  ///< the hole: the hint stands under it on the screen
  engine::Ref<engine::FloatingJoystick> _joystick;
  float _below = 30.0f;       ///< layout units from the lowest point of the target's rim down to the hint
  float _swing = 120.0f;      ///< layout units the hand travels each way from the middle
  float _period = 1.8f;       ///< seconds for one slide there and back
  float _steerAmount = 0.1f;  ///< stick deflection that counts as steering

  // Found at start.
  engine::Ref<Taloro::StateManagement::GameStateMachine> _stateMachine;

 private:
  bool _dismissed = false;
  float _clock = 0.0f;
};
