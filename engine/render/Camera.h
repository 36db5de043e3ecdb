#pragma once
// A perspective camera. The object's forward axis (+z) is the view direction, +x points to
// the right of the picture and +y up. Screen points are pixels from the top-left corner,
// like the mouse and the user interface.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.55f, 0.8f, 0.98f, 1.0f};
  /// The live camera is the active, enabled one of highest priority (the first loaded on a tie).
  int priority = 0;

  static Camera* Live(const World& world);

  /// World to view space in the usual graphics convention (the camera looks down -z).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  /// x, y: pixels from the top-left of the screen; z: distance in front of the camera
  /// (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
  /// The same with this camera's view and projection matrices made once for many points.
  static glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize, const glm::mat4& view,
                                      const glm::mat4& projection);
  Ray ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const;
};

/// The view matrix of a camera at a world placement (used when no camera is live).
glm::mat4 ViewMatrixFor(const glm::vec3& position, const glm::quat& rotation);

}  // namespace engine
