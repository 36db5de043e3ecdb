#pragma once
// One prize segment of the fortune wheel: an amount of coins or premium currency, shown with
// its currency mark. Its object carries the 2D trigger the pointer detects.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class FortuneWheelItem : public engine::Component {
 public:
  void Awake() override;

  int Amount = 0;
  bool IsRegularCurrency = true;

  // Editor data.
  engine::Ref<engine::Object> _regularCurrencyIcon;
  engine::Ref<engine::Object> _premiumCurrencyIcon;
  engine::Ref<engine::Label> _amountTitle;
};
