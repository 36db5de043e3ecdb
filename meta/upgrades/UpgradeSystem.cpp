#include "meta/upgrades/UpgradeSystem.h"

#include <optional>
#include <utility>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/upgrades/UpgradeButton.h"

namespace Taloro::UpgradeSystem {

using Taloro::CurrencySystem::CurrencySystem;

engine::Ref<UpgradeSystem> UpgradeSystem::Current;

void UpgradeSystem::Initialize(const std::string& gamePrefix) {
  PluginSystem::Initialize(gamePrefix);
  Current = engine::RefOf(this);
}

std::shared_ptr<const Upgrade> UpgradeSystem::GetUpgradeData(const std::string& upgradeID) const {
  for (const auto& upgrade : _availableUpgrades)
    if (upgrade && upgrade->UpgradeID == upgradeID) return upgrade;
  return nullptr;
}

std::shared_ptr<const Upgrade> UpgradeSystem::Find(const std::string& upgradeID) const {
  auto upgrade = GetUpgradeData(upgradeID);
  if (!upgrade) GetLog().Error("UpgradeSystem: no upgrade \"" + upgradeID + "\" on offer");
  return upgrade;
}

int UpgradeSystem::GetUpgradeLevel(const Upgrade& upgrade) const {
  // Only an edited save holds a level outside the upgrade's range: 2^31-1 would loop that
  // many times in a frame, a negative one makes prices negative.
  return Prefs().GetIntInRange(GetUpgradeSaveName(upgrade.UpgradeID), 1, upgrade.MinLevel, upgrade.MaxLevel, GetLog());
}

int UpgradeSystem::GetUpgradeLevel(const std::string& upgradeID) const {
  if (auto upgrade = GetUpgradeData(upgradeID)) return GetUpgradeLevel(*upgrade);
  return Prefs().GetInt(GetUpgradeSaveName(upgradeID), 1);
}

float UpgradeSystem::GetUpgradePrice(const Upgrade& upgrade) const { return upgrade.PriceAt(GetUpgradeLevel(upgrade)); }

float UpgradeSystem::GetUpgradePrice(const std::string& upgradeID) const {
  auto upgrade = Find(upgradeID);
  return upgrade ? GetUpgradePrice(*upgrade) : 0.0f;
}

bool UpgradeSystem::CanAffordUpgrade(const Upgrade& upgrade) const {
  CurrencySystem* currency = CurrencySystem::Current.Get();
  return currency && currency->HasAmount(GetUpgradePrice(upgrade));
}

bool UpgradeSystem::CanAffordUpgrade(const std::string& upgradeID) const {
  auto upgrade = Find(upgradeID);
  return upgrade && CanAffordUpgrade(*upgrade);
}

void UpgradeSystem::BuyUpgrade(const std::string& upgradeID) {
  if (auto upgrade = Find(upgradeID)) BuyUpgrade(upgrade);
}

void UpgradeSystem::BuyUpgrade(const std::shared_ptr<const Upgrade>& upgrade) {
  if (!upgrade) return;
  const int level = GetUpgradeLevel(*upgrade);
  if (level >= upgrade->MaxLevel) return;
  const float price = upgrade->PriceAt(level);
  CurrencySystem* currency = CurrencySystem::Current.Get();
  if (currency && currency->HasAmount(price)) {
    const std::string key = GetUpgradeSaveName(*upgrade);
    // The new level is stored before the coins are taken. When either cannot be stored (a
    // full disk) the level is taken back: nothing is bought and no coin is spent.
    if (!Prefs().SetInt(key, level + 1) || !currency->DeductAmount(price)) {
      Prefs().SetInt(key, level);
      GetLog().Warning("UpgradeSystem: could not store the purchase of " + upgrade->UpgradeName + "; nothing bought");
      RefreshButtons();
      return;
    }
    GetAnalytics().DesignEvent("Upgraded_" + upgrade->UpgradeName);
    // The deduction raised the funds event, which refreshed the rows.
    OnUpgradeBought.Raise(*upgrade);
    return;
  }
  if (!IsRewardedReady()) return;
  _lastUpgrade = upgrade;
  // The offer runs the reward on the main thread; the system may be gone by then.
  _adOffer->ShowRewarded("Upgrade_" + upgrade->UpgradeName, [self = engine::RefOf(this)] {
    if (UpgradeSystem* s = self.Get()) s->GrantLastUpgrade();
  });
}

void UpgradeSystem::GrantLastUpgrade() {
  if (!_lastUpgrade) return;
  // MaxLevel was tested when the ad was offered.
  const std::shared_ptr<const Upgrade> upgrade = std::exchange(_lastUpgrade, nullptr);
  Prefs().SetInt(GetUpgradeSaveName(*upgrade), GetUpgradeLevel(*upgrade) + 1);
  RefreshButtons();
  OnUpgradeBought.Raise(*upgrade);
}

void UpgradeSystem::ResetUpgrade(const Upgrade& upgrade) {
  Prefs().SetInt(GetUpgradeSaveName(upgrade), upgrade.MinLevel);
}

void UpgradeSystem::ResetUpgrade(const std::string& upgradeID) {
  if (auto upgrade = Find(upgradeID)) ResetUpgrade(*upgrade);
}

void UpgradeSystem::RefreshButtons() {
  // The coins are read once for all the rows: each read of a saved value is a query of the
  // save file, and filling a row changes no coins.
  const CurrencySystem* currency = CurrencySystem::Current.Get();
  const std::optional<float> coins = currency ? std::optional<float>(currency->GetCurrentAmount()) : std::nullopt;
  for (std::size_t i = 0; i < _availableUpgrades.size(); ++i) {
    UpgradeButton* row = i < _upgradeButtons.size() ? _upgradeButtons[i].Get() : nullptr;
    if (row) {
      row->SetData(_availableUpgrades[i], coins);
    } else if (!_reportedMissingRows) {
      _reportedMissingRows = true;
      GetLog().Warning("UpgradeSystem: no row for upgrade " + std::to_string(i) + "; it is not shown");
    }
  }
}

void UpgradeSystem::Start() {
  _started = true;
  RefreshButtons();
  ListenToFunds();
}

void UpgradeSystem::OnEnable() {
  // The first enable comes before Start, which fills the rows and listens itself; later ones
  // catch up with what changed while the panel was off.
  if (!_started) return;
  RefreshButtons();
  ListenToFunds();
}

void UpgradeSystem::OnDisable() {
  _fundsListener.Reset();
  _adReadinessListener.Reset();
}

void UpgradeSystem::ListenToFunds() {
  // A row the coins cannot pay for turns clickable when an ad becomes ready, and back.
  if (_adOffer) _adReadinessListener = _adOffer->ListenToRewardedReadiness([this] { RefreshButtons(); });
  CurrencySystem* currency = CurrencySystem::Current.Get();
  if (!currency) {
    GetLog().Warning("UpgradeSystem: no CurrencySystem; the rows do not follow the coins");
    return;
  }
  _fundsListener = engine::Connect(currency->OnFundsUpdatedEvent, [this] { RefreshButtons(); });
}

}  // namespace Taloro::UpgradeSystem
