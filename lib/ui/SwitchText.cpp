/*
 * Follows the slider while enabled, and shows its current value on enabling rather than waiting
 * for a change.
 */
#include "lib/ui/SwitchText.h"

namespace Taloro::UI {

void SwitchText::OnEnable() {
  engine::Slider* slider = _switch.Get();
  if (!slider) return;
  _changed = engine::Connect(slider->OnValueChanged, [this](float v) { Show(v); });
  Show(slider->Value());
}

void SwitchText::Show(float value) {
  engine::Label* label = _label.Get();
  if (!label) return;
  // Exactly 0.5 counts as on.
  const bool on = value >= 0.5f;
  label->SetText(on ? onText : offText);
  label->color = on ? onColor : offColor;
}

}  // namespace Taloro::UI
