#pragma once
// The player's two balances, coins and premium currency, kept in the preference store,
// shown on labels, and announced to listeners after every change.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "flow/state/PluginSystem.h"

namespace Taloro::CurrencySystem {

class CurrencySystem : public PluginSystem {
 public:
  /// The instance initialised last.
  static engine::Ref<CurrencySystem> Current;

  void Initialize(const std::string& gamePrefix) override;

  void AddAmount(float value);
  /// False when the new balance could not be stored: the balance is left as it was, so a
  /// purchase paid with it must not happen.
  bool DeductAmount(float value);
  bool HasAmount(float value) const { return Covers(GetCurrentAmount(), value); }
  /// Whether a coin balance pays `value` (for callers that read the balance once for many).
  static bool Covers(float balance, float value) { return balance >= value; }
  float GetCurrentAmount() const;

  void AddPremiumCoinAmount(float value);
  /// As DeductAmount, for the premium currency.
  bool DeductPremiumCurrencyAmount(int value);
  bool HasPremiumCurrencyAmount(int value) const {
    return GetPremiumCurrencyCurrentAmount() >= static_cast<float>(value);
  }
  float GetPremiumCurrencyCurrentAmount() const;

  /// Up to 999 (negatives included) as the plain number, else thousands with one decimal
  /// and "K": 1000 → 1.0K, 25340 → 25.3K.
  static std::string GetShortenedAmount(int amount);

  engine::Event<> OnFundsUpdatedEvent;
  /// The preference keys of a game's balances.
  static std::string SaveNameFor(const std::string& gamePrefix) { return gamePrefix + "-crncy"; }
  static std::string PremiumNameFor(const std::string& gamePrefix) { return gamePrefix + "-premcrncy"; }

  // Editor data.
  std::vector<engine::Ref<engine::Label>> _currencyTitles;
  std::vector<engine::Ref<engine::Label>> _premiumCurrencyTitles;
  std::string _prefix;

 private:
  /// True when stored; an earning that could not be stored stays in memory and is written
  /// when the store can.
  bool Save(float value, bool isPremiumCurrency);
  std::string GetSaveName() const { return SaveNameFor(_gamePrefix); }
  std::string GetPremiumCurrencyName() const { return PremiumNameFor(_gamePrefix); }
  void UpdateUI();
  void TraceChange(const char* currency, float change, float balance, bool stored);
};

}  // namespace Taloro::CurrencySystem
