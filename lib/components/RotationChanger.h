#pragma once
// Turns its object back and forth between the orientations of two marks at a random speed,
// resting a random time at each end when looping.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lib/components/ValueRanges.h"

namespace Taloro::Components {

class RotationChanger : public engine::Component {
 public:
  engine::Event<> OnPositionReached;

  void Start() override;
  void Update() override;

  // Editor data.
  bool _isLooping = false;
  engine::Ref<engine::Object> _startingLocation;
  engine::Ref<engine::Object> _endLocation;
  MinMaxFloat _rotationSpeedRange{90.0f, 90.0f};
  MinMaxFloat _restDurationRange{0.0f, 0.0f};

 private:
  glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float _currentRotationSpeed = 0.0f;
  float _currentRestDuration = 0.0f;
};

}  // namespace Taloro::Components
