// The level controller's hooks for the skin shop and the fortune wheel: the selected skins'
// models are shown; the wheel's spins are taken, its prizes paid and extra spins sold.
#include "flow/level/GameController.h"

#include "finishing/coins/CoinAnimationController.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/skins/SkinShop.h"
#include "meta/wheel/DailySpin.h"
#include "meta/wheel/FortuneWheel.h"
#include "meta/wheel/FortuneWheelItem.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"

namespace {

// Every entry is visited, so the previously shown model is switched off in the same pass. An entry
// without SkinData never matches, and an id that matches nothing hides all the models.
void ShowMatching(const std::vector<SkinToIdMap>& skins, const std::string& id) {
  for (const SkinToIdMap& entry : skins)
    if (entry.SkinObj) entry.SkinObj->SetActive(entry.SkinData && entry.SkinData->ItemID == id);
}

}  // namespace

void GameController::HookSkinShop() {
  _skinShop = engine::RefOf(GetWorld().FindFirst<SkinShop>());
  if (!_skinShop) return;
  // The shop keeps these callbacks, so they hold a Ref to the controller and do nothing once it is
  // gone.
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

// ---- The fortune wheel ----------------------------------------------------------------------

int GameController::WheelSpinCount() const {
  // Stored and daily spins are counted together; with no wheel the count is 0.
  return _fortuneWheel ? _fortuneWheel->GetSpinCount() + _fortuneWheel->GetDailySpeenCount() : 0;
}

// The two titles exclude each other: either the offer to add spins or the spin count is on.
void GameController::ShowSpinTitles(bool addSpins) {
  if (!_fortuneWheel) return;
  if (_fortuneWheel->AddSpinsTitle) _fortuneWheel->AddSpinsTitle->SetActive(addSpins);
  if (_fortuneWheel->SpinsCountTitle) _fortuneWheel->SpinsCountTitle->SetActive(!addSpins);
}

void GameController::OnShowFortuneWheelPanelClicked() {
  GetAnalytics().DesignEvent("FortuneWheel_Opened");
  // The wheel is looked up at each opening, since it may be a different object from last time.
  _fortuneWheel = engine::RefOf(GetWorld().FindFirst<FortuneWheel>());
  if (!_fortuneWheel) {
    GetLog().Error("GameController: the wheel button was pressed but no FortuneWheel is open");
    return;
  }
  // Reopening the same wheel skips the wiring. A different wheel object gets its own handlers, and
  // its connections take the place of the ones held so far.
  if (_subscribedWheel != _fortuneWheel) {
    _wheelStarted = engine::Connect(_fortuneWheel->OnSpinStartedEvent, [this] { OnFortuneWheelSpinStarted(); });
    _wheelFinished = engine::Connect(_fortuneWheel->OnSpinFinishedEvent,
                                     [this](FortuneWheelItem* item) { OnFortuneWheelRewardGiven(item); });
    const engine::Ref<GameController> self = engine::RefOf(this);
    _fortuneWheel->OnAdButtonClicked = [self] {
      if (self) self->OnFortuneWheelAdButtonClicked();
    };
    _fortuneWheel->OnPremiumButtonClicked = [self] {
      if (self) self->OnFortuneWheelPremCurrencyBuyClicked();
    };
    _subscribedWheel = _fortuneWheel;
  }
  // The offer shows only when no spins are left and a rewarded ad is ready; otherwise the count
  // stays visible, even at zero.
  ShowSpinTitles(WheelSpinCount() <= 0 && AdsManager::IsRewardedAvailable());
}

void GameController::OnFortuneWheelSpinStarted() {
  GetAnalytics().DesignEvent("FortuneWheel_Spin");
  if (!_fortuneWheel) return;
  // Deducted before WheelSpinCount is read below, so the titles reflect the spin just taken:
  // starting the last one can already bring up the offer.
  _fortuneWheel->DeductSpinCount();
  // Until the prize is paid: a game closed mid-spin gets the spin back at the next start.
  Prefs().SetInt(DailySpin::SpinInProgressKey(_gameData.GameName()), 1);
  if (WheelSpinCount() <= 0 && AdsManager::IsRewardedAvailable()) ShowSpinTitles(true);
}

// A null item pays nothing but still ends the spin.
void GameController::OnFortuneWheelRewardGiven(FortuneWheelItem* value) {
  if (value) {
    if (_coinController)
      _coinController->AddCoins(static_cast<float>(value->Amount), value->IsRegularCurrency);
    else
      GetLog().Error("GameController: no coin fly-in to pay the wheel's prize");
  }
  // Cleared after the prize is handed over. Clearing it earlier would lose both spin and prize if
  // the game closed in between.
  Prefs().SetInt(DailySpin::SpinInProgressKey(_gameData.GameName()), 0);
}

void GameController::OnFortuneWheelAdButtonClicked() {
  // Checked again at the press, because the ad or the spin count may have changed since the titles
  // were set.
  if (WheelSpinCount() > 0 || !AdsManager::IsRewardedAvailable()) return;
  GetAnalytics().DesignEvent("Rewarded_Fortune_Wheel");
  const engine::Ref<GameController> self = engine::RefOf(this);
  // The ad can outlast both the wheel and this controller. The callback therefore carries its own
  // wheel Ref, the world and a copy of the game name, so the spins can be stored without going
  // through either object.
  const engine::Ref<FortuneWheel> wheel = _fortuneWheel;
  engine::World* world = &GetWorld();
  const std::string game = _gameData.GameName();
  AdsManager::ShowRewarded(
      [self, wheel, world, game] {
        // The ad callback only queues the work; the wheel and the stored spins are touched from
        // the main-thread job.
        if (auto queue = MainThreadJobQueue::Current())
          queue->AddJob([self, wheel, world, game] {
            // The wheel may have closed while the ad played: the spins still count.
            if (!wheel) {
              DailySpin::AddStoredSpins(*world, game, 3);
              return;
            }
            // The titles need the controller, the spins do not: they are added to the wheel even
            // when self is gone.
            if (self) self->ShowSpinTitles(false);
            wheel->AddSpinCount(3);
          });
      },
      "Fortune_Wheel");
}

void GameController::OnFortuneWheelPremCurrencyBuyClicked() {
  auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
  // All conditions are checked before anything is taken, so a press without a wheel or without one
  // unit of premium currency costs nothing.
  if (!_fortuneWheel || !currency || !currency->HasPremiumCurrencyAmount(1)) return;
  currency->DeductPremiumCurrencyAmount(1);
  _fortuneWheel->AddSpinCount(1);
}
