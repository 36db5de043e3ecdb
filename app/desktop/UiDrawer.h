#pragma once
// Draws an engine::UiLayout with Dear ImGui's draw lists: images as soft rounded panels
// (buttons with a pressed-in edge), fills, sliders, labels in DejaVu Sans Bold (ImGui's own
// font when that is missing) with word wrap, alignment and shrink-to-fit, and the floating
// joystick while it is dragged. Image sprites are not loaded from files: a sprite name that
// mentions "coin", "gem" (or "diamond"), "star", "circle" or "round" is drawn as that shape,
// tinted by the image's colour; any other name draws the plain panel.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Button;
class FloatingJoystick;
}  // namespace engine

namespace app {

class UiDrawer {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  /// Adds the fonts to ImGui's atlas; call before the atlas is built. Returns whether the
  /// TrueType font was found (otherwise labels use ImGui's built-in font, scaled).
  bool LoadFonts(const std::string& path = kFontPath);
  /// `pressed`: the button the pointer holds down, drawn pressed in.
  void Draw(const engine::UiLayout& layout, ImDrawList& list, const engine::Button* pressed) const;
  void DrawJoystick(const engine::FloatingJoystick& joystick, ImDrawList& list) const;
  /// The loaded font that suits text of this many pixels (the built-in one without them).
  ImFont* FontFor(float pixels) const;

 private:
  void DrawImage(const engine::UiItem& item, ImDrawList& list, const engine::UiLayout& layout,
                 const engine::Button* pressed) const;
  void DrawSlider(const engine::UiItem& item, ImDrawList& list) const;
  void DrawLabel(const engine::UiItem& item, ImDrawList& list) const;

  ImFont* _small = nullptr;
  ImFont* _large = nullptr;
};

}  // namespace app
