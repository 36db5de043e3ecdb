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
  static constexpr std::initializer_list<const char*> kFields = {"UpgradeID",          "UpgradeName",
                                                                 "UpgradeDescription", "UpgradeIcon",
                                                                 "MinLevel",           "MaxLevel",
                                                                 "DefaultBonus",       "BonusIncrement",
                                                                 "DefaultPrice",       "PriceIncrement"};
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
  if (u.MaxLevel < 1) return f.Fail("MaxLevel", "must be at least 1, the level of a fresh install");
  for (auto [name, value] : {std::pair{"DefaultBonus", u.DefaultBonus}, std::pair{"BonusIncrement", u.BonusIncrement}})
    if (!std::isfinite(value)) return f.Fail(name, "must be a finite number");
  // A negative price would pay the player for buying.
  for (auto [name, value] : {std::pair{"DefaultPrice", u.DefaultPrice}, std::pair{"PriceIncrement", u.PriceIncrement}})
    if (!std::isfinite(value) || value < 0.0f) return f.Fail(name, "must be a number of coins, 0 or more");
  out = std::move(u);
  return engine::Status::Ok();
}

}  // namespace Taloro::UpgradeSystem
