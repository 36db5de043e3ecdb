/*
 * Chooses the highest-priority camera and converts between world positions and screen pixels.
 * Projection multiplies by the view matrix and then the projection matrix; picking inverts that
 * same product, so the two directions agree. The matrices are built again on each call, so many
 * points are cheaper through the static overload.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Live(const World& world) {
  Camera* best = nullptr;
  // The strict comparison keeps the earlier camera on a tie; with none found the result is null.
  for (Camera* c : world.FindAll<Camera>())
    if (!best || c->priority > best->priority) best = c;
  return best;
}

glm::mat4 ViewMatrixFor(const glm::vec3& position, const glm::quat& rotation) {
  // The engine's axes are left-handed (+z forward, +x right); mirroring z turns them into
  // the right-handed view space the projection expects. Front faces flip with it.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  // A point 5 units ahead has z = 5 in camera space and -5 after the mirror.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  return ViewMatrixFor(t.Position(), t.Rotation());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
  return WorldToScreenPoint(world, screenSize, ViewMatrix(), ProjectionMatrix(screenSize.x / screenSize.y));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize, const glm::mat4& viewMatrix,
                                     const glm::mat4& projection) {
  const glm::vec4 view = viewMatrix * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection * view;
  // Depth runs along the view axis, so it is not the straight-line distance.
  const float depth = -view.z;
  // A point in the camera's own plane has no projection, so the screen centre stands in and the
  // division by zero is avoided.
  if (clip.w == 0.0f) return {screenSize * 0.5f, depth};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // On an 800x600 screen, ndc (0.5, 0.5) gives pixel (600, 150). Behind the camera w is negative
  // and x, y come out mirrored, so check the sign of z first.
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const {
  const glm::vec2 ndc(screenPoint.x / screenSize.x * 2.0f - 1.0f, 1.0f - screenPoint.y / screenSize.y * 2.0f);
  const glm::mat4 inv = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
  // Both points need their own divide by w before the subtraction gives a world direction. The ray
  // starts on the near plane, not at the camera.
  nearP /= nearP.w;
  farP /= farP.w;
  return {glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

}  // namespace engine
