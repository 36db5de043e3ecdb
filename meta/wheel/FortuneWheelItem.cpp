/*
 * Awake copies the values into the widgets, so Amount and IsRegularCurrency must be set before it
 * runs.
 */
#include "meta/wheel/FortuneWheelItem.h"

#include <string>

void FortuneWheelItem::Awake() {
  if (_regularCurrencyIcon) _regularCurrencyIcon->SetActive(IsRegularCurrency);
  if (_premiumCurrencyIcon) _premiumCurrencyIcon->SetActive(!IsRegularCurrency);
  if (_amountTitle) _amountTitle->SetText(std::to_string(Amount));
}
