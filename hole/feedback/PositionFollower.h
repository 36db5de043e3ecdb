#pragma once
// Moves its object towards a target plus an offset, or towards a default position when
// there is no target, at a fixed speed.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class PositionFollower : public engine::Component {
 public:
  void Update() override;

  // Editor data.
  bool _useLocalSpace = false;  ///< read and write local positions instead of world ones
  engine::Ref<engine::Object> _target;
  glm::vec3 _offset{0.0f};
  float _followSpeed = 0.0f;  ///< units per second
  bool _useDefaultPosition = false;
  glm::vec3 _defaultPosition{0.0f};
};
