/*
 * Links the popup to the scene's shop, which fills the rows, and sends row clicks to it. The two
 * tab handlers share ShowTab, which swaps the button pictures and shows one selection while hiding
 * the other.
 */
#include "meta/skins/SkinShopPopup.h"

#include "engine/scene/World.h"
#include "meta/skins/SkinShop.h"
#include "meta/skins/SkinShopItem.h"

void SkinShopPopup::Awake() {
  _skinShop = engine::RefOf(GetWorld().FindFirst<SkinShop>());
  if (!_skinShop) {
    GetLog().Error("SkinShopPopup: no SkinShop in the scene; the rows stay empty");
    return;
  }
  // Set before the refresh, which finds its rows through this link and would otherwise return at
  // once.
  _skinShop->_skinShopPopup = engine::RefOf(this);
  _skinShop->RefreshItems();
  // Comes after the refresh, which assigns its own handler to filled rows. Later refreshes replace
  // this one, and either way the click ends in SkinShop::OnShopItemClicked.
  for (auto* rows : {&ShopItems, &ShopPetItems})
    for (const auto& row : *rows)
      if (row) row->OnShopItemClickedEvent = [this](SkinShopItem& item) { OnSkinShopItemClicked(item); };
}

void SkinShopPopup::OnHoleSelectButtonClicked() { ShowTab(false); }

void SkinShopPopup::OnPetSelectButtonClicked() { ShowTab(true); }

void SkinShopPopup::ShowTab(bool pets) {
  auto look = [](const engine::Ref<engine::Image>& image, const TabLook& l) {
    if (!image) return;
    image->sprite = l.sprite;
    image->color = l.color;
  };
  look(pets ? _petSelectButton : _holeSelectButton, _selectedSprite);
  look(pets ? _holeSelectButton : _petSelectButton, _notSelectedSprite);
  if (_petSelection) _petSelection->SetActive(pets);
  if (_holeSelection) _holeSelection->SetActive(!pets);
}

void SkinShopPopup::OnSkinShopItemClicked(SkinShopItem& shopItem) {
  if (_skinShop) _skinShop->OnShopItemClicked(shopItem);
}
