/*
 * Computes an element's rectangle from its anchors, pivot, size and offset; Resolve climbs to the
 * nearest UiRect above and ResolveIn does the arithmetic for one level.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/Object.h"

namespace engine {

UiRect& UiRect::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  return *this;
}

UiRect& UiRect::Stretch(float margin) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  // In a parent 400 wide, margin 10 gives 400 - 20 = 380, centred from 10 to 390.
  sizeDelta = glm::vec2(-2.0f * margin);
  anchoredPosition = glm::vec2(0.0f);
  return *this;
}

ScreenRect UiRect::Resolve(const glm::vec2& screenSize) const {
  ScreenRect parent{{0.0f, 0.0f}, screenSize};
  for (const Transform* p = GetTransform().Parent(); p; p = p->Parent()) {
    if (const auto* r = p->GetObject().GetComponent<UiRect>()) {
      parent = r->Resolve(screenSize);
      break;
    }
  }
  return ResolveIn(parent);
}

ScreenRect UiRect::ResolveIn(const ScreenRect& parent) const {
  const glm::vec2 psize = parent.Size();
  const glm::vec2 aMin = parent.min + anchorMin * psize;
  const glm::vec2 aMax = parent.min + anchorMax * psize;
  // sizeDelta adds to the span between the anchors, so it is the full size when they coincide.
  const glm::vec2 size = (aMax - aMin) + sizeDelta;
  const glm::vec2 anchorRef = aMin + (aMax - aMin) * pivot;
  const glm::vec2 pivotPos = anchorRef + anchoredPosition;
  ScreenRect r;
  r.min = pivotPos - size * pivot;
  r.max = r.min + size;
  return r;
}

}  // namespace engine
