/*
 * Sets up an upgrade panel that tests can drive through its buttons and read through its labels.
 * The constructor makes three small upgrades, and BuildPanel creates a currency, an upgrade system
 * and one row of widgets per upgrade, then initialises both systems and runs a frame. Coins and
 * levels live in the preferences under keys that begin with "G", so tests store starting values
 * before BuildPanel and read results back from there. A test that needs a rewarded ad at startup
 * calls ReadyRewardedAd before BuildPanel.
 */
#pragma once
// A level scene's upgrade panel: currencies, the upgrade system with three rows, a job
// queue, and (from the ads fixture) a recording ads SDK for the rewarded path.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/upgrades/UpgradeButton.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "services/ads/AdsManagerRewardedOffer.h"
#include "tests/services/ads/AdsFixture.h"

namespace testing_support {

class UpgradeFixture : public AdsFixture {
 protected:
  using Upgrade = Taloro::UpgradeSystem::Upgrade;
  using UpgradeButton = Taloro::UpgradeSystem::UpgradeButton;
  using UpgradeSystem = Taloro::UpgradeSystem::UpgradeSystem;
  using CurrencySystem = Taloro::CurrencySystem::CurrencySystem;

  // Plain pointers to one row's parts, for reading and clicking in tests. They own nothing and are
  // valid only as long as the world keeps the objects.
  struct Row {
    UpgradeButton* row = nullptr;
    engine::Button* button = nullptr;
    engine::Label* level = nullptr;
    engine::Label* name = nullptr;
    engine::Label* price = nullptr;
    engine::Object* adView = nullptr;
  };

  // Fills the object directly, without the loader and its checks, so tests can use any numbers.
  // Fields that are not parameters, such as BonusIncrement, keep their defaults unless set
  // afterwards.
  static std::shared_ptr<Upgrade> MakeUpgrade(std::string id, std::string name, int minLevel, int maxLevel,
                                              float defaultPrice, float priceIncrement) {
    auto u = std::make_shared<Upgrade>();
    u->UpgradeID = std::move(id);
    u->UpgradeName = std::move(name);
    u->MinLevel = minLevel;
    u->MaxLevel = maxLevel;
    u->DefaultPrice = defaultPrice;
    u->PriceIncrement = priceIncrement;
    return u;
  }

  // At level 1 the next steps cost 100, 150 and 100. Tests depend on these sums and on the maximum
  // levels, so a change here affects their expected values.
  UpgradeFixture() {
    size = MakeUpgrade("Upgrade_size", "Size", 1, 3, 80, 20);
    speed = MakeUpgrade("Upgrade_speed", "Speed", 1, 4, 100, 50);
    speed->BonusIncrement = 0.6f;
    timeLimit = MakeUpgrade("Upgrade_time_limit", "Time", 0, 5, 60, 40);
  }

  // The "G" in this key and in LevelKey must match the id given to both Initialize calls in
  // BuildPanel; otherwise the systems would not see the values that tests store.
  static constexpr const char* kCoinsKey = "G-crncy";
  static std::string LevelKey(const std::string& id) { return "G-upg-" + id; }

  /// Builds the panel with a row per upgrade (the row's button left for SetData to find),
  /// initialises both systems as the state machine does, and runs the scene's first frame.
  void BuildPanel() {
    world.Build([&] {
      currency = &world.CreateObject("Currency").AddComponent<CurrencySystem>();
      engine::Object& panel = world.CreateObject("UpgradePanel");
      upgrades = &panel.AddComponent<UpgradeSystem>();
      // Filled before the loop, which creates one row for each entry. This order also fixes the
      // order of the rows, so rows[1] is speed.
      upgrades->_availableUpgrades = {size, speed, timeLimit};
      upgrades->_adOffer = std::make_unique<AdsManagerRewardedOffer>(world.GetLog());
      for (std::size_t i = 0; i < upgrades->_availableUpgrades.size(); ++i) {
        engine::Object& o = world.CreateObject("Row" + std::to_string(i), &panel.GetTransform());
        Row r;
        r.button = &o.AddComponent<engine::Button>();
        r.row = &o.AddComponent<UpgradeButton>();
        // Each label is a child of the row's own object, so labels of different rows can share a
        // name.
        auto label = [&](const char* name) {
          return &world.CreateObject(name, &o.GetTransform()).AddComponent<engine::Label>();
        };
        r.level = label("Level");
        r.name = label("Name");
        r.price = label("Price");
        r.adView = &world.CreateObject("RewardedAdView", &o.GetTransform());
        r.row->_levelTitle = engine::RefOf(r.level);
        r.row->_nameTitle = engine::RefOf(r.name);
        r.row->_priceTitle = engine::RefOf(r.price);
        r.row->_rewardedAdView = r.adView->SelfRef();
        // Copies the row pointer into the handler. Capturing r by reference would leave it
        // dangling, because r ends with each pass of the loop while the handler stays with the
        // button.
        r.button->OnClick.Add([row = r.row] { row->OnUpgrade(); });
        // Buttons are added in the same order as the upgrades, so row i shows upgrade i.
        upgrades->_upgradeButtons.push_back(engine::RefOf(r.row));
        rows.push_back(r);
      }
      // The currency goes first, since the rows compare their prices with its balance. Both calls
      // come after the loop, when the rows and their labels are in place.
      currency->Initialize("G");
      upgrades->Initialize("G");
    });
    Frames(1);
  }

  /// A rewarded ad that can be shown.
  void ReadyRewardedAd() {
    // Starts the ads manager only if none is running, so a test may call this before or after
    // starting one itself.
    if (!AdsManager::instance()) StartManager();
    sdk->LastRewarded()->SimulateLoaded();
  }

  float Coins() { return Prefs().GetFloat(kCoinsKey, 0.0f); }
  // Returns 1 when nothing is stored, the level of a fresh install, so a result of 1 does not show
  // that a level was saved.
  int Level(const std::string& id) { return Prefs().GetInt(LevelKey(id), 1); }

  std::shared_ptr<Upgrade> size, speed, timeLimit;
  CurrencySystem* currency = nullptr;
  UpgradeSystem* upgrades = nullptr;
  std::vector<Row> rows;  // size, speed, time limit
};

}  // namespace testing_support
