#pragma once
// Sits on the real camera's object: each frame, after the tweens (late hook), it updates the
// live virtual camera and places its own object at that camera's final position and
// orientation, keeping the field of view for the renderer. When the live camera changes, it
// cuts, or with a blend time moves linearly from the old view to the new one.
#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

class CameraBrain final : public Component {
 public:
  /// Seconds to blend between two live cameras; 0 cuts.
  float blendTime = 0.0f;
  /// Run the cameras on the real frame time (shakes and blends go on at time scale 0).
  bool ignoreTimeScale = false;

  VirtualCamera* LiveCamera() const { return _live.Get(); }
  bool IsBlending() const { return _blending; }
  /// The state placed last (blended while blending).
  const CameraState& State() const { return _output; }
  float FieldOfView() const { return _output.fieldOfView; }

  void LateUpdate() override;

 private:
  void BeginTransition(VirtualCamera* next);

  Ref<VirtualCamera> _live;
  bool _hasOutput = false;
  CameraState _output;
  // The view blended from: a camera still running, or a still picture of the old view.
  bool _blending = false;
  Ref<VirtualCamera> _blendFrom;
  CameraState _blendFromState;
  float _blendElapsed = 0.0f;
  float _blendDuration = 0.0f;
};

}  // namespace engine
