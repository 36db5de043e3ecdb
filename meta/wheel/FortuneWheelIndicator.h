#pragma once
// The wheel's pointer: its 2D trigger reports every prize segment that enters it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class FortuneWheelItem;

class FortuneWheelIndicator : public engine::Component {
 public:
  /// Needs an engine::Collider2D on the same object.
  void Awake() override;
  engine::Event<FortuneWheelItem&> OnTriggerEnterEvent;

 private:
  engine::Connection _enter;
};
