#pragma once
// Turns an item in the world by the player's drags over this interface element: vertical
// drags tilt it about x, horizontal drags spin it about y.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/DragHandler.h"

namespace Taloro::Components {

class Item3DInspector : public engine::Component, public engine::DragHandler {
 public:
  bool InspectEnabled() const { return _inspectEnabled; }
  void SetInspectedItem(engine::Object* obj) { _inspectedItem = engine::RefOf(obj); }
  void SetInspectEnabled(bool value) { _inspectEnabled = value; }

  void Start() override;
  void OnDrag(const glm::vec2& delta) override;

  // Editor data.
  bool _startEnabled = true;
  engine::Ref<engine::Object> _inspectedItem;
  float _inspectionSpeed = 50.0f;

 private:
  bool _inspectEnabled = false;
};

}  // namespace Taloro::Components
