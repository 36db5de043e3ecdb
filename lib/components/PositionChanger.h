#pragma once
// Shuttles its object between two marks at a random speed, resting a random time at each end
// (looping), or goes to the end mark once and stays.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lib/components/ValueRanges.h"

namespace Taloro::Components {

class PositionChanger : public engine::Component {
 public:
  engine::Event<> OnPositionReached;

  /// Replaces the two marks; the current target stays.
  void SetData(engine::Object& startLocation, engine::Object& endLocation);
  void SetEnabled(bool value) { _isActive = value; }
  bool IsActive() const { return _isActive; }

  void Start() override;
  void Update() override;

  // Editor data.
  bool _startActivated = true;
  bool _startInRandomPositionInRange = false;
  bool _isLooping = false;
  bool _resetOnFinish = false;
  bool _lookAtY = false;
  engine::Ref<engine::Object> _startingLocation;
  engine::Ref<engine::Object> _endLocation;
  MinMaxFloat _moveSpeedRange{1.0f, 1.0f};
  MinMaxFloat _restDurationRange{0.0f, 0.0f};

 private:
  engine::Ref<engine::Object> _target;
  bool _isActive = false;
  float _currentMoveSpeed = 0.0f;
  float _currentRestDuration = 0.0f;
};

}  // namespace Taloro::Components
