#pragma once
// The skin shop's popup: two tabs (hole skins, pet skins), each a fixed set of rows that the
// scene's shop fills.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widgets.h"

class SkinShop;
class SkinShopItem;

class SkinShopPopup : public engine::Popup {
 public:
  /// The picture of a tab button.
  struct TabLook {
    std::string sprite;
    glm::vec4 color{1.0f};
  };

  void Awake() override;
  void OnHoleSelectButtonClicked();
  void OnPetSelectButtonClicked();
  void OnSkinShopItemClicked(SkinShopItem& shopItem);

  std::vector<engine::Ref<SkinShopItem>> ShopItems;
  std::vector<engine::Ref<SkinShopItem>> ShopPetItems;

  // Editor data.
  engine::Ref<engine::Image> _holeSelectButton;
  engine::Ref<engine::Image> _petSelectButton;
  TabLook _selectedSprite;
  TabLook _notSelectedSprite;
  engine::Ref<engine::Object> _petSelection;
  engine::Ref<engine::Object> _holeSelection;
  engine::Ref<SkinShop> _skinShop;

 private:
  void ShowTab(bool pets);
};
