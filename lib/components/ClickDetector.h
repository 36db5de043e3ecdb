#pragma once
// Taps on objects in the world: a press that begins over an object carrying a Clickable (on
// the clickable layers) raises OnClickDetectedEvent with it, while detection is on.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "lib/input/PlayerInput.h"

namespace Taloro::Managers::ClickDetector {

/// Marks an object that the click detector reports.
class Clickable : public engine::Component {};

class ClickDetector : public engine::Component {
 public:
  engine::Event<Clickable*> OnClickDetectedEvent;
  bool CanDetectClicks() const { return _canDetectClicks; }
  void SetClickDetectionActive(bool val) { _canDetectClicks = val; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { _began.Reset(); }

  // Editor data.
  engine::LayerMask _clickableLayer = engine::kAllLayers;
  engine::Ref<Player::PlayerInput> _playerInput;

 private:
  void OnTouchBegan(const glm::vec3& screenPosition);

  bool _canDetectClicks = false;
  engine::Ref<engine::Camera> _camera;
  engine::Connection _began;
};

}  // namespace Taloro::Managers::ClickDetector
