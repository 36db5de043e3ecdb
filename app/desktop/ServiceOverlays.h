#pragma once
// What the desktop draws for the outside services: the simulated network's full-screen ad
// (with its close button; the ad takes the app's focus while it shows) and the rate dialog.
namespace engine {
class World;
}

namespace app {

class ServiceOverlays {
 public:
  /// Draws the overlays of this frame with Dear ImGui; call between NewFrame and Render.
  void Draw(engine::World& world);

 private:
  bool _adWasShown = false;
};

}  // namespace app
