/*
 * Shakes by setting the camera's noise gain and counting a timer down each Update until the gain
 * returns to 0. A new ShakeCamera call replaces both strength and time.
 */
#include "hole/camera/CameraShake.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

engine::Ref<CameraShake> CameraShake::Current;

void CameraShake::Awake() {
  Current = engine::RefOf(this);
  _virtualCamera = engine::RefOf(GetObject().GetComponent<engine::VirtualCamera>());
  if (!_virtualCamera)
    GetLog().Error("CameraShake on \"" + GetObject().Name() + "\" has no VirtualCamera on its object");
}

void CameraShake::ShakeCamera(float intensity, float time) {
  if (_virtualCamera) _virtualCamera->noise.amplitudeGain = intensity;
  _shakeTimer = time;
}

void CameraShake::Update() {
  // An idle timer stops here, so the gain is cleared once, when the shake ends.
  if (_shakeTimer <= 0.0f) return;
  _shakeTimer -= GetTime().deltaTime;
  if (_shakeTimer <= 0.0f && _virtualCamera) _virtualCamera->noise.amplitudeGain = 0.0f;
}
