#pragma once
// Placement of a user-interface element inside its parent's rectangle (or the screen):
// anchors and pivot in 0..1 of the parent, size and position in pixels.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

struct ScreenRect {
  glm::vec2 min{0.0f};  ///< top-left corner, pixels from the screen's top-left
  glm::vec2 max{0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f, 40.0f};
  glm::vec2 anchoredPosition{0.0f};  ///< pixels, y grows downwards

  /// Anchors, pivot, size and position in one call.
  UiRect& Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
  /// Stretch over the whole parent, with an inset of margin pixels.
  UiRect& Stretch(float margin = 0.0f);

  /// The rectangle on a screen of the given size, through the parents' rectangles.
  ScreenRect Resolve(const glm::vec2& screenSize) const;
  /// The rectangle inside its parent's, already resolved (what Resolve finds above).
  ScreenRect ResolveIn(const ScreenRect& parent) const;
};

}  // namespace engine
