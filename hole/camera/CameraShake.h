#pragma once
// Shakes a virtual camera through its noise gain for a while.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class CameraShake : public engine::Component {
 public:
  /// The instance created last.
  static engine::Ref<CameraShake> Current;

  void Awake() override;
  void Update() override;

  /// Sets the camera's noise gain to intensity; it drops to 0 after `time` seconds.
  void ShakeCamera(float intensity, float time);

  engine::Ref<engine::VirtualCamera> _virtualCamera;
  float _shakeTimer = 0.0f;
};
