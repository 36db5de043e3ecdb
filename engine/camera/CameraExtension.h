#pragma once
// Base of the components that hook into a virtual camera's pipeline. An enabled extension on
// the camera's own object is called after every stage of each update, in component order;
// extensions elsewhere join through VirtualCamera::AddExtension.
#include "engine/camera/CameraStage.h"
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

class CameraExtension : public Component {
 public:
  /// Called after each stage with the state so far; add to state.positionCorrection or
  /// state.orientationCorrection to move the camera. deltaTime: the brain's frame time.
  virtual void PostPipelineStageCallback(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                                         float deltaTime) = 0;
};

}  // namespace engine
