/*
 * Writes a gate's title and swaps its material; a missing label or visual is logged and the other
 * is still set.
 */
#include "hole/food/Gate.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

void Gate::SetGateData(const std::string& title, bool isBonus) {
  if (_title)
    _title->SetText(title);
  else
    GetLog().Error("Gate \"" + GetObject().Name() + "\" has no title label");
  if (_gateVisual)
    _gateVisual->SetMaterial(isBonus ? _bonusMaterial : _penaltyMaterial);
  else
    GetLog().Error("Gate \"" + GetObject().Name() + "\" has no gate visual");
}
