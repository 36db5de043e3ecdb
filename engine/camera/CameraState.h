#pragma once
// What a virtual camera's pipeline computes in one update: a raw placement from the body and
// aim stages, corrections that noise and extensions add on top, and the field of view.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct CameraState {
  glm::vec3 rawPosition{0.0f};
  glm::quat rawOrientation{1.0f, 0.0f, 0.0f, 0.0f};
  /// Added to the raw position (world space). Extensions add to it, never replace it.
  glm::vec3 positionCorrection{0.0f};
  /// Applied after the raw orientation (in the camera's own frame).
  glm::quat orientationCorrection{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  ///< vertical, degrees

  glm::vec3 FinalPosition() const { return rawPosition + positionCorrection; }
  glm::quat FinalOrientation() const { return rawOrientation * orientationCorrection; }
};

}  // namespace engine
