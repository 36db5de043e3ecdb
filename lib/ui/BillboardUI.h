#pragma once
// A label in the world that always faces the camera, keeping its authored tilt.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Taloro::UI {

class BillboardUI : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  // Editor data.
  bool _inverseRotation = false;

 private:
  engine::Ref<engine::Object> _camera;
  glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Taloro::UI
