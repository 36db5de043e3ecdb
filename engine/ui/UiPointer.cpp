#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/UiRect.h"

namespace engine {

bool UiPointer::Press(const UiLayout& layout, const glm::vec2& point) {
  const UiPick pick = PickUi(layout, point);
  _down = true;
  _dragging = false;
  _pressAt = _last = point;
  _held = RefOf(pick.button);
  _scroll = RefOf(ScrollViewAt(layout, point));
  // The layout only views the objects; the handle to the live element may act on it.
  _pressed = RefOf(pick.item ? const_cast<Object*>(pick.item->object) : nullptr);
  return pick.overUi;
}

void UiPointer::Move(const UiLayout& layout, const glm::vec2& point) {
  if (!_down) return;
  const float scale = layout.scale > 0.0f ? layout.scale : 1.0f;
  float moved = point.y - _last.y;
  if (!_dragging && _scroll && glm::length(point - _pressAt) / scale > kDragStart) {
    // The content follows the pointer from where it was pressed, not from where the drag began.
    _dragging = true;
    _held.Reset();
    moved = point.y - _pressAt.y;
  }
  if (_dragging && _scroll) ScrollBy(layout, *_scroll, moved / scale);
  if (_pressed && point != _last) SendDrag(*_pressed, point - _last);
  _last = point;
}

bool UiPointer::Release(const UiLayout& layout, const glm::vec2& point) {
  Button* held = _held.Get();
  _held.Reset();
  _scroll.Reset();
  _pressed.Reset();
  const bool wasDown = _down;
  _down = _dragging = false;
  if (!wasDown || !held) return false;
  if (PickUi(layout, point).button != held) return false;
  return held->Click();
}

void UiPointer::Wheel(const UiLayout& layout, const glm::vec2& point, float notches) {
  if (ScrollView* view = ScrollViewAt(layout, point)) ScrollBy(layout, *view, notches * kWheelStep);
}

void UiPointer::ScrollBy(const UiLayout& layout, ScrollView& view, float layoutUnits) {
  const auto* rect = view.GetObject().GetComponent<UiRect>();
  const float scale = layout.scale > 0.0f ? layout.scale : 1.0f;
  const float viewport = rect ? rect->Resolve(layout.screenSize / scale).Size().y : layout.screenSize.y / scale;
  const float travel = view.contentHeight - viewport;
  if (travel <= 0.0f) return;
  // Pulling the content down (or the wheel up) brings its top into view.
  view.SetVerticalNormalizedPosition(view.VerticalNormalizedPosition() + layoutUnits / travel);
}

}  // namespace engine
