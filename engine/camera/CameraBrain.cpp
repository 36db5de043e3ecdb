#include "engine/camera/CameraBrain.h"

#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/camera/CameraRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
CameraState Blend(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  out.rawPosition = a.FinalPosition() + (b.FinalPosition() - a.FinalPosition()) * t;
  out.rawOrientation = glm::slerp(a.FinalOrientation(), b.FinalOrientation(), t);
  out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
  return out;
}
}  // namespace

void CameraBrain::BeginTransition(VirtualCamera* next) {
  VirtualCamera* previous = _live.Get();
  _live = RefOf(next);
  if (!next || !_hasOutput || blendTime <= 0.0f) {
    _blending = false;
    _blendFrom.Reset();
    return;
  }
  // Mid-blend the old view is what is on screen now; otherwise the old camera keeps running
  // through the blend for as long as it stays enabled.
  _blendFromState = _output;
  if (_blending || !previous || !previous->IsActiveAndEnabled())
    _blendFrom.Reset();
  else
    _blendFrom = RefOf(previous);
  _blending = true;
  _blendElapsed = 0.0f;
  _blendDuration = blendTime;
}

void CameraBrain::LateUpdate() {
  const Time& time = GetTime();
  const float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  const CameraRegistry* registry = GetWorld().Find<CameraRegistry>();
  VirtualCamera* live = registry ? registry->Live() : nullptr;
  if (live != _live.Get()) BeginTransition(live);
  if (!live) return;  // nothing live: the camera stays where it is

  live->UpdateCameraState(dt);
  CameraState out = live->State();
  if (_blending) {
    VirtualCamera* from = _blendFrom.Get();
    if (from && from->IsActiveAndEnabled()) {
      from->UpdateCameraState(dt);
      _blendFromState = from->State();
    } else {
      _blendFrom.Reset();
    }
    _blendElapsed += dt;
    const float t = std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
    if (t >= 1.0f)
      _blending = false;
    else
      out = Blend(_blendFromState, out, t);
  }
  _output = out;
  _hasOutput = true;
  Transform& own = GetTransform();
  own.SetPosition(out.FinalPosition());
  own.SetRotation(out.FinalOrientation());
  // The renderer's camera on the same object draws with the live camera's lens.
  if (auto* lens = GetObject().GetComponent<Camera>()) lens->fieldOfView = out.fieldOfView;
}

}  // namespace engine
