#pragma once
// A virtual-camera extension that jitters the camera's position for a while, the jitter
// shrinking linearly to nothing over the shake.
#include "engine/camera/CameraExtension.h"

class CameraShakeExtension : public engine::CameraExtension {
 public:
  /// Starts a shake, or restarts the running one at full strength.
  void ShakeCamera(float duration);

  /// Acts after the body stage only.
  void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage, engine::CameraState& state,
                                 float deltaTime) override;

  float amplitude = 1.0f;
  float shakeElapsedTime = 0.0f;  ///< seconds left of the current shake; 0 when idle
  float shakeDuration = 0.0f;
};
