#pragma once
// Start-up of the entry scene: starts analytics, then loads the level map.
#include "engine/scene/Component.h"

class EntryInitialization : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
};
