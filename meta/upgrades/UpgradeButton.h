#pragma once
// One row of the upgrade panel: level, name and price, or the rewarded-ad look when the
// coins do not suffice and an ad is ready. Its click buys through UpgradeSystem::Current.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"
#include "meta/upgrades/Upgrade.h"

namespace Taloro::UpgradeSystem {

class UpgradeButton : public engine::Component {
 public:
  /// Fills the row from the stored level, the coins and the ad's readiness.
  void SetData(const std::shared_ptr<const Upgrade>& upgrade);
  /// The same with the coins already read (nullopt: there is no currency system), for a
  /// panel filling all its rows at once.
  void SetData(const std::shared_ptr<const Upgrade>& upgrade, std::optional<float> coins);
  /// Bound to the row's click: buys the shown upgrade, then raises OnUpgradeEvent.
  void OnUpgrade();

  const std::shared_ptr<const Upgrade>& CurrentUpgradeData() const { return _currentUpgradeData; }

  /// Raised after every click on the row.
  engine::Event<> OnUpgradeEvent;

  // Editor data.
  engine::Ref<engine::Label> _levelTitle;
  engine::Ref<engine::Label> _nameTitle;
  engine::Ref<engine::Label> _priceTitle;
  engine::Ref<engine::Object> _rewardedAdView;
  /// Taken from the row's own object on the first SetData when not set.
  engine::Ref<engine::Button> _button;

 private:
  std::shared_ptr<const Upgrade> _currentUpgradeData;
};

}  // namespace Taloro::UpgradeSystem
