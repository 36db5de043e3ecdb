/*
 * Adds a random offset to the camera position after the Body stage while a shake has time left.
 */
#include "hole/camera/CameraShakeExtension.h"

#include "engine/core/Random.h"

namespace {

// Draws points in the enclosing cube until one lies in the sphere, which keeps the spread uniform.
glm::vec3 InsideUnitSphere(engine::Random& rng) {
  for (;;) {
    const glm::vec3 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void CameraShakeExtension::ShakeCamera(float duration) {
  shakeElapsedTime = duration;
  shakeDuration = duration;
}

void CameraShakeExtension::PostPipelineStageCallback(engine::VirtualCamera& /*vcam*/, engine::CameraStage stage,
                                                     engine::CameraState& state, float deltaTime) {
  if (stage != engine::CameraStage::Body) return;
  if (shakeElapsedTime > 0.0f) {
    // With 0.5 s left of 2 s, the offset is at most a quarter of amplitude. A zero duration never
    // reaches this division.
    state.positionCorrection += InsideUnitSphere(Rng()) * amplitude * (shakeElapsedTime / shakeDuration);
    shakeElapsedTime -= deltaTime;
  } else {
    shakeElapsedTime = 0.0f;
  }
}
