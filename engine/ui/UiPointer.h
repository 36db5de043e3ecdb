#pragma once
// The player's pointer on the user interface: a press and release on the same button
// clicks it (Button::Click), a drag or the mouse wheel over a scroll view scrolls
// it, and a drag that scrolled clicks nothing; every move of a press that began on an element
// goes to its drag handlers (DragHandler). Works on the layout the player last saw.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class UiPointer {
 public:
  /// Returns whether the press landed on the interface.
  bool Press(const UiLayout& layout, const glm::vec2& point);
  void Move(const UiLayout& layout, const glm::vec2& point);
  /// Returns whether a button was clicked.
  bool Release(const UiLayout& layout, const glm::vec2& point);
  /// notches > 0 scrolls towards the top.
  void Wheel(const UiLayout& layout, const glm::vec2& point, float notches);
  /// The button held down right now (drawn pressed), if any.
  Button* Held() const { return _held.Get(); }

  static constexpr float kDragStart = 10.0f;  ///< layout units before a press becomes a drag
  static constexpr float kWheelStep = 80.0f;  ///< layout units per wheel notch

 private:
  void ScrollBy(const UiLayout& layout, ScrollView& view, float layoutUnits);

  Ref<Button> _held;
  Ref<ScrollView> _scroll;
  Ref<Object> _pressed;  ///< the element the press began on
  glm::vec2 _pressAt{0.0f};
  glm::vec2 _last{0.0f};
  bool _down = false;
  bool _dragging = false;
};

}  // namespace engine
