/*
 * Reads the ads settings from JSON in two stages: Load parses and checks the whole file into local
 * objects, and ApplyTo later copies the result onto a manager. The identifiers come from the
 * top-level object through AdsData, the delays and the switch from the nested "AdsManager" object.
 * Each check returns at the first error.
 */
#include "services/ads/AdsManagerData.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/assets/JsonAsset.h"
#include "services/ads/AdsManager.h"

namespace {

// A day: a longer pause between interstitials is a typing error in the file.
constexpr double kMaxInterstitialDelay = 86'400.0;

bool IsOneOf(const std::string& key, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (key == n) return true;
  return false;
}

}  // namespace

engine::Status AdsManagerData::Load(const std::string& path, AdsManagerData& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  if (!j.is_object()) return engine::Status::Fail(path + ": the ads data must be a JSON object");
  engine::JsonFields top(path, j);
  // Unknown keys are refused so that a misspelt name is reported instead of being ignored.
  for (const auto& [key, value] : j.items())
    if (!IsOneOf(key, {"Android", "IOS", "AdsManager"})) return top.Fail(key.c_str(), "is not a field of the ads data");

  auto ads = std::make_shared<AdsData>();
  if (auto st = AdsData::FromJson(path, j, *ads); !st) return st;

  const nlohmann::json* node = nullptr;
  if (auto st = top.Node("AdsManager", node); !st) return st;
  if (!node->is_object()) return top.Fail("AdsManager", "must be an object");
  engine::JsonFields f(path, *node, "AdsManager");
  for (const auto& [key, value] : node->items())
    if (!IsOneOf(key,
                 {"NormalInterstitialDelay", "MediumInterstitialDelay", "ShortInterstitialDelay", "DebugTestSuit"}))
      return f.Fail(key.c_str(), "is not a field of the ads manager");

  AdsManagerData d;
  // All four reads run before the loop starts; the first failure in list order is the one
  // returned.
  for (auto st :
       {f.Float("NormalInterstitialDelay", d.NormalInterstitialDelay),
        f.Float("MediumInterstitialDelay", d.MediumInterstitialDelay),
        f.Float("ShortInterstitialDelay", d.ShortInterstitialDelay), f.Bool("DebugTestSuit", d.DebugTestSuit)})
    if (!st) return st;
  // Runs after the reads, so it tests parsed values: 30 passes, while -1 or 90000 fails.
  for (auto [name, value] : {std::pair{"NormalInterstitialDelay", d.NormalInterstitialDelay},
                             std::pair{"MediumInterstitialDelay", d.MediumInterstitialDelay},
                             std::pair{"ShortInterstitialDelay", d.ShortInterstitialDelay}})
    if (auto st = f.InRange(name, value, 0.0, kMaxInterstitialDelay, "seconds"); !st) return st;
  d.Ads = std::move(ads);
  // The only write to the caller's object, reached once nothing can fail any more.
  out = std::move(d);
  return engine::Status::Ok();
}

// Without a successful Load this hands over zero delays and a null Ads.
void AdsManagerData::ApplyTo(AdsManager& manager) const {
  manager.NormalInterstitialDelay = NormalInterstitialDelay;
  manager.MediumInterstitialDelay = MediumInterstitialDelay;
  manager.ShortInterstitialDelay = ShortInterstitialDelay;
  manager.DebugTestSuit = DebugTestSuit;
  manager.AdsData = Ads;
}
