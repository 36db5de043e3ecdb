#pragma once
// A skin's model in the level (on the hole or the pet) and the shop item it shows.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "meta/skins/SkinShopItemData.h"

struct SkinToIdMap {
  engine::Ref<engine::Object> SkinObj;
  std::shared_ptr<const SkinShopItemData> SkinData;
};
