#pragma once
// Stores the upgrade levels, computes prices and performs purchases: with coins, or, when the
// coins do not suffice and a rewarded ad is ready, by watching it. The levels apply to the
// next level played; the level controller resets them when it moves on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/state/PluginSystem.h"
#include "meta/upgrades/Upgrade.h"
#include "services/ads/RewardedAdOffer.h"

namespace Taloro::UpgradeSystem {

class UpgradeButton;

class UpgradeSystem : public PluginSystem {
 public:
  /// The instance initialised last.
  static engine::Ref<UpgradeSystem> Current;

  void Initialize(const std::string& gamePrefix) override;

  /// The first upgrade on offer with that id, or null.
  std::shared_ptr<const Upgrade> GetUpgradeData(const std::string& upgradeID) const;
  /// The stored level; 1 when none is stored. The id form needs no upgrade on offer.
  int GetUpgradeLevel(const Upgrade& upgrade) const;
  int GetUpgradeLevel(const std::string& upgradeID) const;
  /// DefaultPrice + PriceIncrement × stored level.
  float GetUpgradePrice(const Upgrade& upgrade) const;
  float GetUpgradePrice(const std::string& upgradeID) const;
  /// Price ≤ coins of CurrencySystem::Current; false without one.
  bool CanAffordUpgrade(const Upgrade& upgrade) const;
  bool CanAffordUpgrade(const std::string& upgradeID) const;
  /// One level step, paid with coins or, lacking them, by a rewarded ad; nothing at MaxLevel.
  void BuyUpgrade(const std::shared_ptr<const Upgrade>& upgrade);
  void BuyUpgrade(const std::string& upgradeID);
  /// Stores MinLevel.
  void ResetUpgrade(const Upgrade& upgrade);
  void ResetUpgrade(const std::string& upgradeID);
  /// Row i shows upgrade i.
  void RefreshButtons();
  /// A rewarded ad could pay for a step now; false without an ad offer.
  bool IsRewardedReady() const { return _adOffer && _adOffer->IsRewardedReady(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Raised on the main thread after a level was added, whether coins or an ad paid for it.
  engine::Event<const Upgrade&> OnUpgradeBought;

  // Editor data.
  std::vector<std::shared_ptr<const Upgrade>> _availableUpgrades;
  std::vector<engine::Ref<UpgradeButton>> _upgradeButtons;
  /// Where rewarded ads come from; without one, only coins buy.
  std::unique_ptr<Ads::RewardedAdOffer> _adOffer;

 private:
  std::string GetUpgradeSaveName(const Upgrade& upgrade) const { return GetUpgradeSaveName(upgrade.UpgradeID); }
  std::string GetUpgradeSaveName(const std::string& upgradeID) const { return _gamePrefix + "-upg-" + upgradeID; }
  /// The id forms' lookup; logs an error for an id not on offer.
  std::shared_ptr<const Upgrade> Find(const std::string& upgradeID) const;
  /// On the main thread: one level more for _lastUpgrade, without coins.
  void GrantLastUpgrade();
  void ListenToFunds();

  /// The upgrade whose rewarded ad was last requested.
  std::shared_ptr<const Upgrade> _lastUpgrade;
  engine::Connection _fundsListener;
  engine::Connection _adReadinessListener;
  bool _started = false;
  bool _reportedMissingRows = false;
};

}  // namespace Taloro::UpgradeSystem
