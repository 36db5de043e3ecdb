/*
 * Turns the start of a touch into a ray from the camera and reports the Clickable found on the
 * collider it hits. OnEnable subscribes to the touch event, and OnTouchBegan does the rest for
 * each touch, dropping it while detection is off.
 */
#include "lib/components/ClickDetector.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Taloro::Managers::ClickDetector {

namespace {
constexpr float kUnlimited = 1.0e6f;
}

void ClickDetector::Awake() { _camera = engine::RefOf(engine::Camera::Live(GetWorld())); }

void ClickDetector::OnEnable() {
  if (_playerInput) _began = engine::Connect(_playerInput->TouchBeganEvent, [this](glm::vec3 p) { OnTouchBegan(p); });
}

void ClickDetector::OnTouchBegan(const glm::vec3& screenPosition) {
  if (!_canDetectClicks) return;
  // The camera looked up in Awake may have been missing then or be gone by now, so the search is
  // repeated.
  if (!_camera) _camera = engine::RefOf(engine::Camera::Live(GetWorld()));
  auto* physics = GetWorld().Find<engine::PhysicsWorld>();
  if (!_camera || !physics) return;
  const engine::Ray ray = _camera->ScreenPointToRay(glm::vec2(screenPosition), GetInput().ScreenSize());
  engine::RaycastHit hit;
  if (!physics->Raycast(ray.origin, ray.direction, kUnlimited, hit, _clickableLayer)) return;
  if (auto* clickable = hit.collider->GetObject().GetComponent<Clickable>()) OnClickDetectedEvent.Raise(clickable);
}

}  // namespace Taloro::Managers::ClickDetector
