#pragma once
// Sells and selects hole and pet skins for premium currency, remembers what is owned and
// active in the preference store, and announces the active skins to the level.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "flow/progression/GameData.h"
#include "meta/skins/SkinCatalog.h"

class SkinShopItem;
class SkinShopPopup;

class SkinShop : public engine::Component {
 public:
  static constexpr const char* _holeSkinPrefID = "VimmoActiveSkinID";
  static constexpr const char* _petSkinPrefID = "VimmoActivePetSkinID";
  static constexpr const char* _purchasedSkinsPrefID = "VimmoPurchasedSkinIDs";
  static constexpr const char* kSeparator = "...";

  void Start() override;
  void OnDestroy() override;

  /// The stored active hole skin; none stored, or one no longer on sale, gives the default
  /// (which is recorded as owned).
  std::string GetActiveHoleID();
  std::string GetActivePetID();
  bool GetIsPurchased(const std::string& id);
  void OnShopItemClicked(SkinShopItem& item);
  void Initialize(SkinShopPopup& popup);
  void RefreshItems();
  SkinShopPopup* Popup() const { return _skinShopPopup.Get(); }

  /// Single slots, assigned by the level controller at creation.
  engine::Callback<const std::string&> OnHoleSkinSelected;
  engine::Callback<const std::string&> OnPetSkinSelected;

  // Editor data.
  SkinList _availableSkins;
  SkinList _availablePetSkins;
  Taloro::Components::Progression::GameData _gameData;
  engine::Ref<SkinShopPopup> _skinShopPopup;

 private:
  std::string ActiveID(const char* key, const std::string& fallback, const SkinList& list, const char* kind);
  void AddPurchasedID(const std::string& id);
  /// Stores `id` after the owned list `text` as read from the save.
  void AppendPurchasedID(const std::string& text, const std::string& id);
  std::vector<std::string> GetPurchasedIDs() const;
  static std::vector<std::string> SplitIDs(const std::string& text);
  void SetActiveHoleID(const std::string& id);
  void SetActivePetID(const std::string& id);
  void TraceSkin(const char* event, const char* kind, const std::string& id);

  engine::Connection _fundsConnection;
};
