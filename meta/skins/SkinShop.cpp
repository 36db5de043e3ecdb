/*
 * Keeps the active and owned skins as strings in the preference store and reads them back when
 * needed, with no second copy in members. A row click reaches OnShopItemClicked, which selects an
 * owned skin or charges for a new one; SetActiveHoleID or SetActivePetID then stores the id,
 * redraws the rows and announces the choice. RefreshItems pushes the stored state into the popup's
 * rows, and does nothing while no popup is attached.
 */
#include "meta/skins/SkinShop.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/skins/SkinShopItem.h"
#include "meta/skins/SkinShopPopup.h"

namespace {

const SkinShopItemData* FindIn(const SkinList& list, const std::string& id) {
  for (const auto& s : list)
    if (s && s->ItemID == id) return s.get();
  return nullptr;
}

}  // namespace

// Announces both active skins once, so the two callbacks must be assigned before this runs to hear
// the starting choice. The funds subscription redraws the rows because a changed balance changes
// which skins can be bought.
void SkinShop::Start() {
  RefreshItems();
  if (auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get())
    _fundsConnection = engine::Connect(currency->OnFundsUpdatedEvent, [this] { RefreshItems(); });
  if (OnHoleSkinSelected) OnHoleSkinSelected(GetActiveHoleID());
  if (OnPetSkinSelected) OnPetSkinSelected(GetActivePetID());
  RefreshItems();
}

// The handler captures `this`, so it must not outlive the component.
void SkinShop::OnDestroy() { _fundsConnection.Reset(); }

// Not a plain read: falling back can also write the default to the owned list. An empty `list`
// skips the on-sale check, as there is nothing to look the id up in.
std::string SkinShop::ActiveID(const char* key, const std::string& fallback, const SkinList& list, const char* kind) {
  std::string id = Prefs().GetString(key, "");
  // A skin taken off sale in an update leaves its id stored: the default of its kind stands
  // in, and the stored id stays in case the skin comes back.
  if (!id.empty() && !list.empty() && !FindIn(list, id)) {
    GetLog().Warning(std::string("SkinShop: the active ") + kind + " skin \"" + id +
                     "\" is not on sale; showing the default \"" + fallback + "\"");
    id.clear();
  }
  if (!id.empty()) return id;
  // The owned list is read once: the check and the addition share it.
  const std::string text = Prefs().GetString(_purchasedSkinsPrefID, "");
  const auto owned = SplitIDs(text);
  // The search keeps repeated calls from storing the default again.
  if (std::find(owned.begin(), owned.end(), fallback) == owned.end()) AppendPurchasedID(text, fallback);
  return fallback;
}

std::string SkinShop::GetActiveHoleID() {
  return ActiveID(_holeSkinPrefID, _gameData.DefaultSkinID(), _availableSkins, "hole");
}

std::string SkinShop::GetActivePetID() {
  return ActiveID(_petSkinPrefID, _gameData.DefaultPetID(), _availablePetSkins, "pet");
}

bool SkinShop::GetIsPurchased(const std::string& id) {
  if (id == GetActiveHoleID() || id == GetActivePetID()) return true;
  // Read after the active ids, since fetching those may add a default to the list.
  const auto owned = GetPurchasedIDs();
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void SkinShop::OnShopItemClicked(SkinShopItem& item) {
  if (!item.ActiveData) return;
  // Copied up front because a refresh set off further down calls SetData, which reassigns the
  // row's ActiveData.
  const std::string id = item.ActiveData->ItemID;
  const int price = item.ActiveData->Price;
  if (GetIsPurchased(id)) {
    if (FindIn(_availableSkins, id))
      SetActiveHoleID(id);
    else if (FindIn(_availablePetSkins, id))
      SetActivePetID(id);
    return;
  }
  auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
  // Without a currency system or enough funds the click ends here, with nothing charged or stored.
  if (!currency || !currency->HasPremiumCurrencyAmount(price)) return;
  currency->DeductPremiumCurrencyAmount(price);
  AddPurchasedID(id);
  if (FindIn(_availableSkins, id)) {
    TraceSkin("buy", "hole", id);
    GetAnalytics().DesignEvent("Unlocked_Skin_" + id);
    SetActiveHoleID(id);
  } else if (FindIn(_availablePetSkins, id)) {
    TraceSkin("buy", "pet", id);
    GetAnalytics().DesignEvent("Unlocked_Pet_Skin_" + id);
    SetActivePetID(id);
  }
}

void SkinShop::Initialize(SkinShopPopup& popup) {
  _skinShopPopup = engine::RefOf(&popup);
  RefreshItems();
}

void SkinShop::RefreshItems() {
  SkinShopPopup* popup = _skinShopPopup.Get();
  if (!popup) return;
  // The active skins and the owned list are read once for all the rows: each read of a saved
  // value is a query of the save file. The active ones are read first, as a row's check
  // would: on a first run that stores the defaults as owned.
  const std::string activeHole = GetActiveHoleID();
  const std::string activePet = GetActivePetID();
  const std::vector<std::string> owned = GetPurchasedIDs();
  // The same rule as GetIsPurchased, applied to the values read above; a change to one must be
  // made in the other.
  auto purchased = [&](const std::string& id) {
    return id == activeHole || id == activePet || std::find(owned.begin(), owned.end(), id) != owned.end();
  };
  auto fill = [&](const std::vector<engine::Ref<SkinShopItem>>& rows, const SkinList& skins,
                  const std::string& active) {
    // The popup has a fixed set of rows: with 3 skins and 5 rows, rows 0 to 2 are filled and rows
    // 3 and 4 are hidden. A hidden row is switched on again if a later refresh has a skin for it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SkinShopItem* row = rows[i].Get();
      if (!row) continue;
      if (i < skins.size()) {
        row->GetObject().SetActive(true);
        row->SetData(skins[i], active, purchased(skins[i]->ItemID));
        row->OnShopItemClickedEvent = [this](SkinShopItem& clicked) { OnShopItemClicked(clicked); };
      } else {
        row->GetObject().SetActive(false);
      }
    }
  };
  fill(popup->ShopItems, _availableSkins, activeHole);
  fill(popup->ShopPetItems, _availablePetSkins, activePet);
}

void SkinShop::AddPurchasedID(const std::string& id) {
  AppendPurchasedID(Prefs().GetString(_purchasedSkinsPrefID, ""), id);
}

void SkinShop::AppendPurchasedID(const std::string& text, const std::string& id) {
  // The first id gets no separator in front: "a" and then "b" gives "a...b".
  Prefs().SetString(_purchasedSkinsPrefID, text.empty() ? id : text + kSeparator + id);
}

std::vector<std::string> SkinShop::GetPurchasedIDs() const {
  return SplitIDs(Prefs().GetString(_purchasedSkinsPrefID, ""));
}

// Undoes AppendPurchasedID. For "a...b" the separator is found at 1, "a" is taken, `start` moves
// to 4, and the rest, "b", is the last piece. Empty pieces are dropped, so an empty text gives an
// empty list.
std::vector<std::string> SkinShop::SplitIDs(const std::string& text) {
  std::vector<std::string> out;
  const std::string sep = kSeparator;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t at = text.find(sep, start);
    const std::size_t end = at == std::string::npos ? text.size() : at;
    if (end > start) out.push_back(text.substr(start, end - start));
    if (at == std::string::npos) break;
    start = at + sep.size();
  }
  return out;
}

void SkinShop::SetActiveHoleID(const std::string& id) {
  GetAnalytics().DesignEvent("Actvated_Skin_" + id);
  // Must come before RefreshItems and the callback, as both get the active id by reading the
  // store.
  Prefs().SetString(_holeSkinPrefID, id);
  TraceSkin("select", "hole", id);
  RefreshItems();
  if (OnHoleSkinSelected) OnHoleSkinSelected(GetActiveHoleID());
}

void SkinShop::SetActivePetID(const std::string& id) {
  GetAnalytics().DesignEvent("Actvated_Pet_Skin_" + id);
  Prefs().SetString(_petSkinPrefID, id);
  TraceSkin("select", "pet", id);
  RefreshItems();
  if (OnPetSkinSelected) OnPetSkinSelected(GetActivePetID());
}

void SkinShop::TraceSkin(const char* event, const char* kind, const std::string& id) {
  engine::Trace& trace = GetWorld().GetTrace();
  if (trace.Enabled()) trace.Record("skin", {{"event", event}, {"type", kind}, {"id", id}});
}
