#pragma once
// Rises by a distance over a time, then removes its object.
#include "engine/scene/Component.h"

class FloatingObject : public engine::Component {
 public:
  void Start() override;

  float _duration = 1.0f;
  float _floatDistance = 40.0f;  ///< local units
};
