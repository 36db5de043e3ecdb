#pragma once
// One row of the skin shop: the skin's price and its look as active, owned or for sale.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"
#include "meta/skins/SkinShopItemData.h"

class SkinShopItem : public engine::Component {
 public:
  std::shared_ptr<const SkinShopItemData> ActiveData;
  /// A single slot: every refresh assigns it again, so one click is one call.
  engine::Callback<SkinShopItem&> OnShopItemClickedEvent;

  void SetData(std::shared_ptr<const SkinShopItemData> data, const std::string& activeSpriteID, bool isPurchased);
  void SetSelected();
  void SetInactive();
  void SetNotPurchased();
  /// The row's buttons: raises OnShopItemClickedEvent with this row.
  void OnClicked();

  // Editor data.
  engine::Ref<engine::Object> _selectedUI;
  engine::Ref<engine::Object> _purchaseUI;
  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Image> _skinIcon;
  engine::Ref<engine::Label> _priceTitle;
};
