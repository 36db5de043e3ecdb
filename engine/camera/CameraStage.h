#pragma once
// The stages of a virtual camera's pipeline, in the order they run each update.
namespace engine {

enum class CameraStage {
  Body,      ///< position: the follow target plus the follow offset
  Aim,       ///< orientation: towards the look-at target, or the camera's own rotation
  Noise,     ///< procedural shake on top of position and orientation
  Finalize,  ///< the state as the brain will take it
};

const char* ToString(CameraStage stage);

}  // namespace engine
