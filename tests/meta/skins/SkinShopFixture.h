#pragma once
// The shipped skins in a small scene: a currency, the shop as the level scene builds it with
// its shop button, and the shop popup opened through that button.
#include <string>

#include <gtest/gtest.h>

#include "meta/currency/CurrencySystem.h"
#include "meta/skins/SkinShop.h"
#include "meta/skins/SkinShopItem.h"
#include "meta/skins/SkinShopPopup.h"
#include "scenes/GameScenes.h"
#include "scenes/SkinParts.h"
#include "scenes/UiFactory.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class SkinShopFixture : public WorldFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Taloro::Components::Progression::GameData::Load(std::string(VIMMO_ASSETS_DIR) + "/game_data.json",
                                                                content.gameData)
                    .ok());
    ASSERT_TRUE(SkinCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/skins/skins.json", content.gameData.DefaultSkinID(),
                                  content.gameData.DefaultPetID(), content.skins)
                    .ok());
  }
  /// Builds the scene with this premium balance and runs its first frame (the shop starts).
  void Build(float premium) {
    Prefs().SetFloat("T-premcrncy", premium);
    world.Build([&] {
      engine::Object& canvas = scenes::MakeCanvas(world, "Canvas");
      currency = &world.CreateObject("Currency").AddComponent<Taloro::CurrencySystem::CurrencySystem>();
      shop = &scenes::BuildSkinShop(world, content, canvas);
      shop->OnHoleSkinSelected = [this](const std::string& id) { holeSelections.push_back(id); };
      shop->OnPetSkinSelected = [this](const std::string& id) { petSelections.push_back(id); };
    });
    currency->Initialize("T");
    Frames(1);
  }
  engine::Button* Named(const std::string& name) {
    for (auto* b : world.FindAll<engine::Button>())
      if (b->GetObject().Name() == name) return b;
    return nullptr;
  }
  bool Press(const std::string& name) {
    engine::Button* b = Named(name);
    return b && b->Click();
  }
  void OpenShop() {
    ASSERT_TRUE(Press("ShopButton"));
    popup = world.FindFirst<SkinShopPopup>();
    ASSERT_NE(popup, nullptr);
  }
  float Premium() const { return currency->GetPremiumCurrencyCurrentAmount(); }

  scenes::GameContent content;
  Taloro::CurrencySystem::CurrencySystem* currency = nullptr;
  SkinShop* shop = nullptr;
  SkinShopPopup* popup = nullptr;
  std::vector<std::string> holeSelections, petSelections;
};

}  // namespace testing_support
