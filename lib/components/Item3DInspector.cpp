#include "lib/components/Item3DInspector.h"

#include "engine/time/Time.h"

namespace Taloro::Components {

void Item3DInspector::Start() {
  if (_startEnabled) _inspectEnabled = true;
}

void Item3DInspector::OnDrag(const glm::vec2& delta) {
  if (!_inspectEnabled || !_inspectedItem) return;
  const float k = GetTime().deltaTime * _inspectionSpeed;
  engine::Transform& t = _inspectedItem->GetTransform();
  // Screen y grows downward: a drag up the screen is a negative y and tilts the top away.
  t.SetEulerAngles(t.EulerAngles() + glm::vec3(-delta.y * k, delta.x * k, 0.0f));
}

}  // namespace Taloro::Components
