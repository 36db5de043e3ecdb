/*
 * Draws one shop row as active, owned or for sale. SetData picks the state, and clicks go to
 * whichever handler was assigned last. Rows are reused between refreshes, so each state sets both
 * marks and the select button again.
 */
#include "meta/skins/SkinShopItem.h"

#include "meta/currency/CurrencySystem.h"

namespace {
void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void SkinShopItem::SetData(std::shared_ptr<const SkinShopItemData> data, const std::string& activeSpriteID,
                           bool isPurchased) {
  ActiveData = std::move(data);
  if (!ActiveData) return;
  if (_priceTitle) _priceTitle->SetText(std::to_string(ActiveData->Price));
  // `activeSpriteID` is matched against ItemID, and being active wins over `isPurchased`.
  if (ActiveData->ItemID == activeSpriteID) {
    SetSelected();
  } else if (isPurchased) {
    SetInactive();
  } else {
    SetNotPurchased();
    const auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
    // Reflects the balance at this moment only; the shop calls SetData again when funds change.
    if (_purchaseButton)
      _purchaseButton->interactable = currency && currency->HasPremiumCurrencyAmount(ActiveData->Price);
  }
}

void SkinShopItem::SetSelected() {
  if (_selectButton) _selectButton->interactable = true;
  Show(_selectedUI, true);
  Show(_purchaseUI, false);
}

void SkinShopItem::SetInactive() {
  if (_selectButton) _selectButton->interactable = true;
  Show(_selectedUI, false);
  Show(_purchaseUI, false);
}

void SkinShopItem::SetNotPurchased() {
  if (_selectButton) _selectButton->interactable = false;
  Show(_selectedUI, false);
  Show(_purchaseUI, true);
}

void SkinShopItem::OnClicked() {
  if (OnShopItemClickedEvent) OnShopItemClickedEvent(*this);
}
