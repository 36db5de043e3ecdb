#pragma once
// What the desktop draws for the outside services: the simulated network's full-screen ad
// (with its close button; the ad takes the app's focus while it shows) and the rate dialog.
struct ImFont;
namespace engine {
class World;
}

namespace app {

class ServiceOverlays {
 public:
  /// Draws the overlays of this frame with Dear ImGui; call between NewFrame and Render.
  void Draw(engine::World& world);
  /// The font to write with (the game's own); without one Dear ImGui's built-in font is used.
  void SetFont(ImFont* font) { _font = font; }

 private:
  /// Dear ImGui's font scale that writes `scale` times its built-in 13-pixel size.
  float FontScale(float scale) const;
  void DrawOverlays(engine::World& world);

  bool _adWasShown = false;
  ImFont* _font = nullptr;
};

}  // namespace app
