#include "lib/ui/BillboardUI.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace Taloro::UI {

void BillboardUI::Awake() {
  if (auto* camera = engine::Camera::Live(GetWorld())) _camera = camera->GetObject().SelfRef();
  _originalRotation = GetTransform().Rotation();
}

// After the per-frame steps, so the camera has moved for this frame.
void BillboardUI::LateUpdate() {
  if (!_camera) {
    if (auto* camera = engine::Camera::Live(GetWorld())) _camera = camera->GetObject().SelfRef();
    if (!_camera) return;
  }
  glm::quat r = _camera->GetTransform().Rotation() * _originalRotation;
  if (_inverseRotation) r = r * glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  GetTransform().SetRotation(r);
}

}  // namespace Taloro::UI
