/*
 * Computes a virtual camera's placement in a fixed order: body, aim, noise, with the extensions
 * run after each stage on the same CameraState, so later stages build on what they changed.
 * Enabling enters the camera in the world's registry and disabling takes it out. The camera's own
 * transform and _state are written only once all stages are done.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// ln(100): after `damping` seconds 1% of the gap is left.
constexpr float kDampingRate = 4.60517019f;

float Damp(float previous, float desired, float damping, float deltaTime) {
  if (damping <= 0.0f) return desired;
  // For a still target the result does not depend on the frame rate: with damping 1, one step of
  // 0.5 s leaves 10% of the gap, and so do two of 0.25 s.
  const float k = 1.0f - std::exp(-kDampingRate * deltaTime / damping);
  return previous + (desired - previous) * k;
}

/// Orientation whose forward axis (+z) points along dir, as Transform::LookAt turns objects.
glm::quat LookRotation(const glm::vec3& dir, const glm::quat& current) {
  // Careful: looking straight along the up axis leaves the roll undefined (NaN): keep the
  // current heading as up then.
  glm::vec3 hint{0.0f, 1.0f, 0.0f};
  if (glm::length(glm::cross(dir, hint)) < 1e-4f) {
    hint = current * glm::vec3(0.0f, 0.0f, 1.0f);
    // The current heading can be vertical as well, when the camera already looks straight up or
    // down; its own up axis then serves as the hint.
    if (glm::length(glm::cross(dir, hint)) < 1e-4f) hint = current * glm::vec3(0.0f, 1.0f, 0.0f);
  }
  return glm::quatLookAtLH(dir, hint);
}
}  // namespace

void VirtualCamera::OnEnable() {
  // A camera enabled again starts at its target instead of gliding over from where it was last
  // used.
  _hasPrevious = false;
  CameraRegistry::Of(GetWorld()).Register(*this);
}

void VirtualCamera::OnDisable() {
  // Find rather than Of, so that no registry is installed just to leave it.
  if (auto* registry = GetWorld().Find<CameraRegistry>()) registry->Unregister(*this);
}

bool VirtualCamera::IsLive() const {
  const auto* registry = GetWorld().Find<CameraRegistry>();
  return registry && registry->Live() == this;
}

void VirtualCamera::AddExtension(CameraExtension& extension) {
  for (const auto& e : _extensions)
    if (e.Get() == &extension) return;
  _extensions.push_back(RefOf(&extension));
}

void VirtualCamera::RemoveExtension(CameraExtension& extension) {
  std::erase_if(_extensions, [&](const Ref<CameraExtension>& e) { return !e || e.Get() == &extension; });
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
  // Index loops: an extension may add components or extensions while it runs.
  const auto& components = GetObject().Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    auto* ext = dynamic_cast<CameraExtension*>(components[i].get());
    if (ext && ext->IsActiveAndEnabled()) ext->PostPipelineStageCallback(*this, stage, state, deltaTime);
  }
  for (std::size_t i = 0; i < _extensions.size(); ++i) {
    CameraExtension* ext = _extensions[i].Get();
    // Extensions on the camera's own object already ran in the loop above and would otherwise be
    // called twice per stage.
    if (ext && &ext->GetObject() != &GetObject() && ext->IsActiveAndEnabled())
      ext->PostPipelineStageCallback(*this, stage, state, deltaTime);
  }
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  // The negated comparison also catches NaN, which would spread into the damped position and the
  // noise time.
  if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
  const std::int64_t frame = GetWorld().GetTime().frameCount;
  // After an update in frame 7, frames 7 and 8 keep the damping history and frame 9 drops it.
  if (_lastUpdateFrame != frame && _lastUpdateFrame != frame - 1) _hasPrevious = false;
  _lastUpdateFrame = frame;

  Transform& own = GetTransform();
  CameraState state;
  state.fieldOfView = fieldOfView;

  // Body.
  Object* target = follow.Get();
  if (target) {
    const glm::vec3 desired = target->GetTransform().Position() + body.followOffset;
    glm::vec3 p = desired;
    if (_hasPrevious) {
      p.x = Damp(_previousRawPosition.x, desired.x, body.damping.x, deltaTime);
      p.y = Damp(_previousRawPosition.y, desired.y, body.damping.y, deltaTime);
      p.z = Damp(_previousRawPosition.z, desired.z, body.damping.z, deltaTime);
    }
    state.rawPosition = p;
  } else {
    state.rawPosition = own.Position();
  }
  // Saved before the extensions run, so their corrections do not feed into the next frame's
  // damping.
  _previousRawPosition = state.rawPosition;
  _hasPrevious = true;
  RunExtensions(CameraStage::Body, state, deltaTime);

  // Aim, from the corrected position: a shaken body shakes the aim too.
  Object* aimAt = lookAt.Get();
  // Stays in force when the look-at target is missing or practically at the camera's position,
  // where no direction exists.
  state.rawOrientation = own.Rotation();
  if (aimAt) {
    const glm::vec3 offset = aimAt->GetTransform().Position() - state.FinalPosition();
    if (glm::length(offset) > 1e-6f) state.rawOrientation = LookRotation(glm::normalize(offset), own.Rotation());
  }
  RunExtensions(CameraStage::Aim, state, deltaTime);

  // Noise, along the camera's own axes.
  _noiseTime += static_cast<double>(deltaTime) * noise.frequencyGain;
  // Noise time is summed step by step, so a changed frequencyGain alters the pace without a jump
  // in the shake.
  if (noise.amplitudeGain != 0.0f) {
    const NoiseProfile& p = noise.profile;
    const float g = noise.amplitudeGain;
    const glm::vec3 local{p.positionAmplitude.x * g * p.Sample(0, _noiseTime),
                          p.positionAmplitude.y * g * p.Sample(1, _noiseTime),
                          p.positionAmplitude.z * g * p.Sample(2, _noiseTime)};
    // Turns the offset from camera axes into world space, where positionCorrection lives. This
    // precedes the rotation shake below, which would otherwise tilt the offset as well.
    state.positionCorrection += state.FinalOrientation() * local;
    const glm::vec3 euler{p.rotationAmplitude.x * g * p.Sample(3, _noiseTime),
                          p.rotationAmplitude.y * g * p.Sample(4, _noiseTime),
                          p.rotationAmplitude.z * g * p.Sample(5, _noiseTime)};
    state.orientationCorrection = state.orientationCorrection * EulerToQuat(euler);
  }
  RunExtensions(CameraStage::Noise, state, deltaTime);
  RunExtensions(CameraStage::Finalize, state, deltaTime);

  // The camera object itself shows the raw placement it was driven to, without the shake.
  if (target) own.SetPosition(state.rawPosition);
  // The next update reads this rotation back, as the hint when the target lies straight above or
  // below.
  if (aimAt) own.SetRotation(state.rawOrientation);
  _state = state;
}

}  // namespace engine
