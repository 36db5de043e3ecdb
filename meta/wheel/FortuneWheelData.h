#pragma once
// The fortune wheel's content, read from assets/wheel/fortune_wheel.json: the prize segments
// in order around the wheel, the spin's timings, the coasting curve's keys and the lights.
// Loading rejects values that would spin forever or freeze the popup.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Status.h"

struct FortuneWheelSegment {
  int Amount = 0;
  bool IsRegularCurrency = true;
  glm::vec4 Color{1.0f};
};

struct FortuneWheelLights {
  int OuterLights = 16;
  int InnerLights = 8;
  float LightsOnDuration = 0.5f, LightsOffDuration = 0.5f;
  float SpinCount = 2, SpinSpeed = 16, DelayAfterSpin = 0.2f, FlashCount = 2, FlashSpeed = 6;
  float CycleCount = 1, CycleSpinSpeed = 16, CycleDelayAfterSpin = 0.2f, CycleFlashCount = 2, CycleFlashSpeed = 6;
};

struct FortuneWheelData {
  std::vector<FortuneWheelSegment> Segments;
  float IndicatorAnimationAngle = 10.0f;
  float IndicatorAnimationDuration = 0.2f;
  float MinSpinDuration = 2.0f;
  float MaxSpinDuration = 5.0f;
  float SpinAcceleration = 10.0f;
  float MaxSpinSpeed = 720.0f;
  /// The speed factor over the coasting phase, 0..1.
  engine::AnimationCurve SpinDecelerationCurve;
  FortuneWheelLights Lights;

  static engine::Status Load(const std::string& path, FortuneWheelData& out);
};
