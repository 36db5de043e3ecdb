#pragma once
// The skins on sale, read from assets/skins/skins.json: the hole skins and the pet skins, in
// row order. Loading checks every entry and that the game's default skins are on sale.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Status.h"
#include "meta/skins/SkinShopItemData.h"

using SkinList = std::vector<std::shared_ptr<const SkinShopItemData>>;

struct SkinCatalog {
  SkinList HoleSkins;
  SkinList PetSkins;

  /// Fails naming the file, the entry and the field; defaults that are not listed fail too.
  static engine::Status Load(const std::string& path, const std::string& defaultSkinID, const std::string& defaultPetID,
                             SkinCatalog& out);
};
