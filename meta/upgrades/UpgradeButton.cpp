#include "meta/upgrades/UpgradeButton.h"

#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/upgrades/UpgradeSystem.h"

namespace Taloro::UpgradeSystem {

void UpgradeButton::SetData(const std::shared_ptr<const Upgrade>& upgrade) {
  const auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
  SetData(upgrade, currency ? std::optional<float>(currency->GetCurrentAmount()) : std::nullopt);
}

void UpgradeButton::SetData(const std::shared_ptr<const Upgrade>& upgrade, std::optional<float> coins) {
  if (!_button) _button = engine::RefOf(GetObject().GetComponent<engine::Button>());
  _currentUpgradeData = upgrade;
  UpgradeSystem* system = UpgradeSystem::Current.Get();
  if (!upgrade || !system) return;

  // The level is read once: the price and whether the coins cover it follow from it (each
  // read of a saved value is a query of the save file).
  const int level = system->GetUpgradeLevel(*upgrade);
  if (_levelTitle) _levelTitle->SetText(level < upgrade->MaxLevel ? std::to_string(level) : "MAX");
  if (_nameTitle) _nameTitle->SetText(upgrade->UpgradeName);
  // Shown at every level, "MAX" included.
  const float exactPrice = upgrade->PriceAt(level);
  const auto price = static_cast<long long>(std::ceil(exactPrice));
  if (_priceTitle) _priceTitle->SetText(std::to_string(price));

  // Neither branch looks at MaxLevel: a row at "MAX" still looks buyable, its click does nothing.
  const bool canAfford = coins && Taloro::CurrencySystem::CurrencySystem::Covers(*coins, exactPrice);
  if (canAfford || !system->IsRewardedReady()) {
    if (_button) _button->interactable = canAfford;
    if (_rewardedAdView) _rewardedAdView->SetActive(false);
    if (_priceTitle) _priceTitle->GetObject().SetActive(true);
    return;
  }
  GetAnalytics().DesignEvent("Rewarded_Upgrades_" + upgrade->UpgradeID);
  if (_priceTitle) _priceTitle->GetObject().SetActive(false);
  if (_rewardedAdView) _rewardedAdView->SetActive(true);
  if (_button) _button->interactable = true;
}

void UpgradeButton::OnUpgrade() {
  if (UpgradeSystem* system = UpgradeSystem::Current.Get(); system && _currentUpgradeData)
    system->BuyUpgrade(_currentUpgradeData);
  OnUpgradeEvent.Raise();
}

}  // namespace Taloro::UpgradeSystem
