#pragma once
// Backs the gameplay camera off as the hole grows: each zoom step, a second after it was
// asked for, moves the follow offset's target up and back; the offset glides there.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class CameraZoomOut : public engine::Component {
 public:
  static constexpr double kZoomDelay = 1.0;

  void Start() override;
  void Update() override;

  /// Schedules `multiply` zoom steps for a second from now; dropped while the camera's
  /// object is inactive.
  void ZoomOut(int multiply);

  // Editor data.
  float _zoomDistanceStep = 0.0f;  ///< subtracted from the target z offset per step
  float _zoomHeightStep = 0.0f;    ///< added to the target y offset per step
  float _zoomSpeed = 5.0f;         ///< units per second

  engine::Ref<engine::VirtualCamera> vCam;
  /// The body of vCam; used only while vCam lives.
  engine::CameraBody* _transposer = nullptr;
  float _targetDistance = 0.0f;
  float _targetHeight = 0.0f;

 private:
  engine::Sequence ZoomDelay(int multiply);
  engine::CameraBody* Body() const { return vCam ? _transposer : nullptr; }
};
