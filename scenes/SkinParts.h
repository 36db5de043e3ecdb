#pragma once
// The skins in a level scene: a model per hole skin on the hole, a pet per pet skin in the
// finishing area, and the skin shop with its popup and the warmup panel's shop button.
#include <vector>

#include "engine/scene/World.h"
#include "flow/level/SkinToIdMap.h"
#include "meta/skins/SkinCatalog.h"
#include "scenes/GameScenes.h"

class SkinShop;

namespace scenes {

/// One model per hole skin under `hole`, all switched off until the shop selects one.
std::vector<SkinToIdMap> BuildHoleSkins(engine::World& world, const SkinCatalog& skins, engine::Object& hole);
/// One pet per pet skin under `petContent`, each with its own animator.
std::vector<SkinToIdMap> BuildPetSkins(engine::World& world, const SkinCatalog& skins, engine::Object& petContent);
/// The shop and its popup opener; the shop button goes on `parent` (the warmup panel) and is
/// returned through `button` when asked for.
SkinShop& BuildSkinShop(engine::World& world, const GameContent& content, engine::Object& parent,
                        engine::Object** button = nullptr);

}  // namespace scenes
