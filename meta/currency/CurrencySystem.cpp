#include "meta/currency/CurrencySystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "lib/util/Helpers.h"
#include "lib/util/NumberText.h"

namespace Taloro::CurrencySystem {

engine::Ref<CurrencySystem> CurrencySystem::Current;

void CurrencySystem::Initialize(const std::string& gamePrefix) {
  PluginSystem::Initialize(gamePrefix);
  Current = engine::RefOf(this);
  UpdateUI();
}

float CurrencySystem::GetCurrentAmount() const { return Prefs().GetFloat(GetSaveName(), 0.0f); }

float CurrencySystem::GetPremiumCurrencyCurrentAmount() const {
  return Prefs().GetFloat(GetPremiumCurrencyName(), 0.0f);
}

void CurrencySystem::AddAmount(float value) {
  const bool stored = Save(GetCurrentAmount() + value, false);
  TraceChange("coins", value, GetCurrentAmount(), stored);
  OnFundsUpdatedEvent.Raise();
  UpdateUI();
}

bool CurrencySystem::DeductAmount(float value) {
  const float before = GetCurrentAmount();
  if (!Save(before - value, false)) {
    // Not stored: keep the old balance rather than spend coins the save would not show.
    Save(before, false);
    GetLog().Warning("CurrencySystem: could not store the deduction of " + FloatText(value) + " coins; nothing spent");
    return false;
  }
  TraceChange("coins", -value, GetCurrentAmount(), true);
  OnFundsUpdatedEvent.Raise();
  UpdateUI();
  return true;
}

void CurrencySystem::AddPremiumCoinAmount(float value) {
  const float premium = GetPremiumCurrencyCurrentAmount();
  GetLog().Info("Adding " + FloatText(value) + " prem");
  const bool stored = Save(premium + value, true);
  TraceChange("premium", value, GetPremiumCurrencyCurrentAmount(), stored);
  GetLog().Info("Saved " + FloatText(GetPremiumCurrencyCurrentAmount()) + " prem");
  OnFundsUpdatedEvent.Raise();
  UpdateUI();
}

bool CurrencySystem::DeductPremiumCurrencyAmount(int value) {
  const float before = GetPremiumCurrencyCurrentAmount();
  if (!Save(before - static_cast<float>(value), true)) {
    Save(before, true);
    GetLog().Warning("CurrencySystem: could not store the deduction of " + std::to_string(value) +
                     " prem; nothing spent");
    return false;
  }
  TraceChange("premium", -static_cast<float>(value), GetPremiumCurrencyCurrentAmount(), true);
  OnFundsUpdatedEvent.Raise();
  UpdateUI();
  return true;
}

bool CurrencySystem::Save(float value, bool isPremiumCurrency) {
  GetLog().Info("Saving " + FloatText(value));
  const bool stored = Prefs().SetFloat(isPremiumCurrency ? GetPremiumCurrencyName() : GetSaveName(), value);
  UpdateUI();
  return stored;
}

// The balance's own key records only the new value, once it is stored; this says what was
// paid or spent, and whether the file took the new balance at once (an earning on a full
// disk stays in memory: its `pref` record follows when the file takes it).
void CurrencySystem::TraceChange(const char* currency, float change, float balance, bool stored) {
  engine::Trace& trace = GetWorld().GetTrace();
  if (trace.Enabled())
    trace.Record("money", {{"currency", currency}, {"change", change}, {"balance", balance}, {"stored", stored}});
}

std::string CurrencySystem::GetShortenedAmount(int amount) {
  // The same thousands format as the map's amounts: below 1000 the whole number itself.
  return Helpers::Shorten(static_cast<float>(amount), true);
}

namespace {
// The whole amount a label shows. A stored balance may lie beyond an int (a float reaches
// 3.4e38, and a cast out of range is undefined): it shows at the int's end.
int WholeAmount(float amount) {
  const double whole = std::floor(static_cast<double>(amount));
  if (std::isnan(whole)) return 0;
  return static_cast<int>(std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

void CurrencySystem::UpdateUI() {
  const int coins = WholeAmount(GetCurrentAmount());
  const int premium = WholeAmount(GetPremiumCurrencyCurrentAmount());
  for (auto& label : _currencyTitles)
    if (label) label->SetText(_prefix + GetShortenedAmount(coins));
  for (auto& label : _premiumCurrencyTitles)
    if (label) label->SetText(_prefix + GetShortenedAmount(premium));
}

}  // namespace Taloro::CurrencySystem
