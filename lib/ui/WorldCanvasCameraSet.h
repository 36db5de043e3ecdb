#pragma once
// Hooks a world-space canvas to the main camera when it is created, so it is drawn and takes
// presses through that camera.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

namespace Taloro::UI {

class WorldCanvasCameraSet : public engine::Component {
 public:
  void Awake() override;

  // Editor data.
  engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Taloro::UI
