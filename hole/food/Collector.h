#pragma once
// The trigger below the hole's opening: reports every food item that falls into it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Collectable;

class Collector : public engine::Component {
 public:
  /// Raised once per trigger entry that finds a Collectable on the collider's object or an
  /// ancestor. The collector keeps no record: the listener removes what it was told about.
  engine::Event<Collectable*> OnCollectedEvent;

  void OnTriggerEnter(engine::Collider& other) override;
};
