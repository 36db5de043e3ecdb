#pragma once
// The user-interface model laid out on a screen: a flat list of what to draw, back to front,
// with screen-space corners, colours after fading, clip rectangles and which elements catch
// the pointer. Front ends draw it; pointer handling and the floating joystick pick from it.
//
// The interface is laid out for a reference resolution and scaled to fit the screen. On top
// of the layout (anchors, pivot, size, anchored position), an element's transform moves
// (local x, y; +y is up, as in the scene), turns (about z) and scales it about its pivot,
// for it and everything below it, so tweens on interface objects show. A scroll view clips
// its children to its rectangle and shifts them by its scroll position. Labels without a
// canvas above them are drawn over the 3D view at their object's projected position.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

class World;
class Object;

inline constexpr glm::vec2 kUiReferenceResolution{1280.0f, 720.0f};

/// Screen pixels per layout unit on a screen of that size.
float UiScale(const glm::vec2& screenSize);

enum class UiItemKind : std::uint8_t {
  Image,
  Label,
  WorldLabel,  ///< a label over the 3D view
  Slider,
  PointerArea,  ///< not drawn: a scroll view's area, or a button without an image
};

struct UiItem {
  UiItemKind kind = UiItemKind::Image;
  const Object* object = nullptr;
  /// Corners in screen pixels: top-left, top-right, bottom-right, bottom-left.
  std::array<glm::vec2, 4> quad{};
  ScreenRect bounds;        ///< the box around the corners
  bool axisAligned = true;  ///< no turn: the corners are the bounds
  ScreenRect clip;          ///< nothing of the item shows or is picked outside it
  glm::vec4 color{1.0f};    ///< alpha includes the fade groups above
  float scale = 1.0f;       ///< screen pixels per layout unit here (UI scale x transform scale)
  const Image* image = nullptr;
  const Label* label = nullptr;
  float fontSize = 0.0f;  ///< screen pixels
  const Slider* slider = nullptr;
  float sliderFill = 0.0f;       ///< 0..1 along the bar
  Button* button = nullptr;      ///< the button this item belongs to (self or above)
  ScrollView* scroll = nullptr;  ///< the scroll view it is in (self or above)
  bool isButtonFace = false;     ///< the image on the button's own object
  bool catchesPointer = false;
  bool interactable = true;  ///< no fade group above switches interaction off
};

struct UiLayout {
  glm::vec2 screenSize{0.0f};
  float scale = 1.0f;
  std::vector<UiItem> items;  ///< back to front
};

/// Lays out every active canvas (by sort order, then load order) and the world labels.
void BuildUiLayout(const World& world, const glm::vec2& screenSize, UiLayout& out);

struct UiPick {
  bool overUi = false;  ///< an element that catches the pointer is under the point
  const UiItem* item = nullptr;
  Button* button = nullptr;
  ScrollView* scroll = nullptr;
};

/// The topmost element under the point that catches the pointer, whatever its alpha:
/// button faces, scroll areas, and images, labels or sliders marked as pointer targets.
/// Decorative images and labels, and whatever sits under a fade group that does not block
/// raycasts, let it through. Items on `ignore` or below it are skipped.
UiPick PickUi(const UiLayout& layout, const glm::vec2& point, const Object* ignore = nullptr);

/// The scroll view under the point (topmost), whether or not something above it catches it.
ScrollView* ScrollViewAt(const UiLayout& layout, const glm::vec2& point);

}  // namespace engine
