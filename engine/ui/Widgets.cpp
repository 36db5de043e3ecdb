/*
 * Holds the widget changes that need a check first: values are clamped, and events are raised only
 * when something really happened.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace engine {

void Slider::SetValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  // Compared after clamping, so pushing further past a limit raises no event.
  if (v == _value) return;
  _value = v;
  OnValueChanged.Raise(v);
}

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // A fade group above that is not interactable blocks the press.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (const auto* g = t->GetObject().GetComponent<FadeGroup>())
      if (!g->interactable || !g->Enabled()) return false;
  OnClick.Raise();
  return true;
}

void ScrollView::SetVerticalNormalizedPosition(float v) { _vertical = std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
