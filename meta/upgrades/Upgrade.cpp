/*
 * Reads one upgrade from a JSON file and refuses it if a key is unknown, a field can't be read or
 * a number is out of bounds. The checks build on each other: keys first, then reading, then single
 * values, then the price and bonus reached at MaxLevel. The result is built in a local and moved
 * out at the end, so a failed load leaves `out` unchanged.
 */
#include "meta/upgrades/Upgrade.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/assets/JsonAsset.h"

namespace Taloro::UpgradeSystem {

engine::Status Upgrade::Load(const std::string& path, Upgrade& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": an upgrade must be a JSON object");
  engine::JsonFields f(path, j);
  // A field read below must be listed here too, or files that use it are refused.
  static constexpr std::initializer_list<const char*> kFields = {"UpgradeID",          "UpgradeName",
                                                                 "UpgradeDescription", "UpgradeIcon",
                                                                 "MinLevel",           "MaxLevel",
                                                                 "DefaultBonus",       "BonusIncrement",
                                                                 "DefaultPrice",       "PriceIncrement"};
  // Catches misspelt keys. For an optional field such as DefaultBonus, a typo would otherwise look
  // the same as leaving it out.
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : kFields) known = known || key == k;
    if (!known) return f.Fail(key.c_str(), "is not a field of an upgrade");
  }

  Upgrade u;
  for (auto st : {f.String("UpgradeID", u.UpgradeID), f.String("UpgradeName", u.UpgradeName),
                  f.String("UpgradeDescription", u.UpgradeDescription, /*required=*/false),
                  f.String("UpgradeIcon", u.UpgradeIcon, /*required=*/false), f.Int("MinLevel", u.MinLevel),
                  f.Int("MaxLevel", u.MaxLevel), f.Float("DefaultBonus", u.DefaultBonus, /*required=*/false),
                  f.Float("BonusIncrement", u.BonusIncrement), f.Float("DefaultPrice", u.DefaultPrice),
                  f.Float("PriceIncrement", u.PriceIncrement)})
    if (!st) return st;

  if (u.UpgradeID.empty()) return f.Fail("UpgradeID", "must not be empty");
  if (u.UpgradeName.empty()) return f.Fail("UpgradeName", "must not be empty");
  if (u.MinLevel < 0) return f.Fail("MinLevel", "must be 0 or more");
  if (u.MaxLevel < u.MinLevel) return f.Fail("MaxLevel", "must not be below MinLevel");
  // MinLevel 0 with MaxLevel 0 passes the check above and is stopped here.
  if (u.MaxLevel < 1) return f.Fail("MaxLevel", "must be at least 1, the level of a fresh install");
  // Levels are bought one at a time: a bound keeps a price table and a buying loop small.
  if (auto st = f.InRange("MaxLevel", u.MaxLevel, 1, kMaxUpgradeLevel); !st) return st;
  // A negative price would pay the player for buying; the top price stays far below what a
  // float balance counts exactly.
  for (auto [name, value] : {std::pair{"DefaultPrice", u.DefaultPrice}, std::pair{"PriceIncrement", u.PriceIncrement}})
    if (auto st = f.InRange(name, value, 0.0, kMaxUpgradePrice, "coins"); !st) return st;
  // Two values within the limit can still add up to more than it. A price of 100 with an increment
  // of 50 and MaxLevel 10 gives 100 + 50 * 10 = 600. The increment is not negative here, so no
  // lower level gives a higher sum. Using double avoids float rounding before the comparison.
  const double topPrice = double{u.DefaultPrice} + double{u.PriceIncrement} * u.MaxLevel;
  if (topPrice > kMaxUpgradePrice)
    return f.Fail("PriceIncrement", "makes the price at MaxLevel " + std::to_string(static_cast<long long>(topPrice)) +
                                        " coins, above " + std::to_string(static_cast<long long>(kMaxUpgradePrice)));
  for (auto [name, value] : {std::pair{"DefaultBonus", u.DefaultBonus}, std::pair{"BonusIncrement", u.BonusIncrement}})
    if (auto st = f.InRange(name, value, -kMaxUpgradeBonus, kMaxUpgradeBonus); !st) return st;
  // The increment may be negative, hence the absolute value: a bonus of 5 with an increment of -2
  // and MaxLevel 10 ends at -15 and is checked as 15. The sum moves in a straight line from
  // DefaultBonus, already in range, so checking the far end covers the levels between.
  if (std::fabs(double{u.DefaultBonus} + double{u.BonusIncrement} * u.MaxLevel) > kMaxUpgradeBonus)
    return f.Fail("BonusIncrement", "makes the bonus at MaxLevel larger than " +
                                        std::to_string(static_cast<long long>(kMaxUpgradeBonus)));
  out = std::move(u);
  return engine::Status::Ok();
}

}  // namespace Taloro::UpgradeSystem
