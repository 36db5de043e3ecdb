#pragma once
// A general countdown label: counts down while active and completes once at zero.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

namespace Taloro::UI {

class GameTimer : public engine::Component {
 public:
  std::function<void()> OnCompleteEvent;

  void Update() override;
  void SetTimerActive(bool value) { _isActive = value; }
  void SetTimer(float value);
  float GetValue() const { return _currentTimer; }
  /// Takes time off without refreshing the label; at zero the timer completes.
  void DeductTimer(float value);

  // Editor data.
  engine::Ref<engine::Label> _timerText;
  std::string _timerPrefix;
  std::string _timerSuffix;

 private:
  void RefreshLabel();
  void Complete();
  bool _isActive = false;
  float _currentTimer = 0.0f;
};

}  // namespace Taloro::UI
