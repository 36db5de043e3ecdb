#pragma once
// The rim lights of the fortune wheel: a slow alternating blink while the wheel waits, and
// chase-and-flash patterns after a spin. One pattern runs at a time; starting one stops the
// running one and switches every light off first.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"

class FortuneWheelAnimator : public engine::Component {
 public:
  void CancelAllAnimations();
  void PlayInactiveAnimation();
  void PlayNormalWin();
  void PlayBigWin();
  void PlayJackpot();

  // Editor data: counts are floats too; a loop "while counter < count" runs ceil(count) times.
  std::vector<engine::Ref<engine::Object>> _outerLights;
  std::vector<engine::Ref<engine::Object>> _innerLights;
  float _lightsOnDuration = 0.5f;
  float _lightsOffDuration = 0.5f;
  float _spinCount = 2.0f;
  float _spinSpeed = 12.0f;
  float _delayAfterSpin = 0.2f;
  float _flashCount = 2.0f;
  float _flashSpeed = 6.0f;
  float _cycleCount = 1.0f;
  float _cycleSpinSpeed = 16.0f;
  float _cycleDelayAfterSpin = 0.2f;
  float _cycleFlashCount = 2.0f;
  float _cycleFlashSpeed = 6.0f;

 private:
  void Play(engine::Sequence pattern);
  void DisableAllLights();
  void Light(int k, bool on);
  void AllLights(bool on);
  int Count() const { return static_cast<int>(_outerLights.size()); }
  engine::Sequence InactiveAnimation();
  engine::Sequence NormalWinAnimation();
  engine::Sequence BigWinAnimation();
  engine::Sequence JackpotAnimation();

  engine::SequenceHandle _running;
};
