#include "lib/ui/WorldCanvasCameraSet.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Taloro::UI {

void WorldCanvasCameraSet::Awake() {
  const std::string& name = GetObject().Name();
  if (!_canvas) {
    GetWorld().GetLog().Warning("WorldCanvasCameraSet on '" + name + "': no canvas set");
    return;
  }
  engine::Camera* camera = engine::Camera::Live(GetWorld());
  if (!camera) {
    // Left as it is: a camera the canvas already has keeps working.
    GetWorld().GetLog().Warning("WorldCanvasCameraSet on '" + name + "': the scene has no camera");
    return;
  }
  _canvas->worldCamera = engine::RefOf(camera);
}

}  // namespace Taloro::UI
