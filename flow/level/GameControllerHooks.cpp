// The level controller's hooks for the skin shop: the selected skins' models are shown.
#include "flow/level/GameController.h"

#include "meta/skins/SkinShop.h"

namespace {

void ShowMatching(const std::vector<SkinToIdMap>& skins, const std::string& id) {
  for (const SkinToIdMap& entry : skins)
    if (entry.SkinObj) entry.SkinObj->SetActive(entry.SkinData && entry.SkinData->ItemID == id);
}

}  // namespace

void GameController::HookSkinShop() {
  _skinShop = engine::RefOf(GetWorld().FindFirst<SkinShop>());
  if (!_skinShop) return;
  const engine::Ref<GameController> self = engine::RefOf(this);
  _skinShop->OnHoleSkinSelected = [self](const std::string& id) {
    if (self) self->SetActiveHoleSkin(id);
  };
  _skinShop->OnPetSkinSelected = [self](const std::string& id) {
    if (self) self->SetActivePetSkin(id);
  };
}

void GameController::SetActiveHoleSkin(const std::string& id) { ShowMatching(_availableSkins, id); }

void GameController::SetActivePetSkin(const std::string& id) { ShowMatching(_availablPetSkins, id); }
