/*
 * Turns the advertising JSON into an AdsData. Load parses the file and passes it to FromJson,
 * which reads each platform with ReadPlatform and stops at the first error. Results gather in
 * local copies and reach the caller only after every check has passed.
 */
#include "services/ads/AdsData.h"

#include <initializer_list>

#include "engine/assets/JsonAsset.h"

namespace {

engine::Status ReadPlatform(const std::string& path, const nlohmann::json& root, const char* name, bool inUse,
                            AdsData::PlatformSpecific& out) {
  engine::JsonFields top(path, root);
  const nlohmann::json* node = nullptr;
  if (auto st = top.Node(name, node); !st) return st;
  if (!node->is_object()) return top.Fail(name, "must be an object");
  engine::JsonFields f(path, *node, name);
  // Unknown keys are refused before any field is read, so a misspelling is reported by its own
  // name. The expected spelling is InterstialID; InterstitialID fails here.
  for (const auto& [key, value] : node->items()) {
    static constexpr std::initializer_list<const char*> kKnown = {"AppID", "InterstialID", "BannerID", "RewardedID"};
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) return f.Fail(key.c_str(), "is not a field of a platform's identifiers");
  }
  AdsData::PlatformSpecific p;
  // All four reads run before the loop body starts; the first failure in this order is the one
  // reported.
  for (auto st : {f.String("AppID", p.AppID), f.String("InterstialID", p.InterstialID),
                  f.String("BannerID", p.BannerID), f.String("RewardedID", p.RewardedID)})
    if (!st) return st;
  // AppID may be empty in either set, but its read above must still succeed.
  if (inUse) {
    // An empty ad-unit id only fails later, inside the SDK, as a load error per request.
    if (p.InterstialID.empty()) return f.Fail("InterstialID", "must not be empty");
    if (p.BannerID.empty()) return f.Fail("BannerID", "must not be empty");
    if (p.RewardedID.empty()) return f.Fail("RewardedID", "must not be empty");
  }
  out = std::move(p);
  return engine::Status::Ok();
}

}  // namespace

engine::Status AdsData::Load(const std::string& path, AdsData& out) {
  nlohmann::json j;
  if (auto st = engine::ReadJsonFile(path, j); !st) return st;
  return FromJson(path, j, out);
}

engine::Status AdsData::FromJson(const std::string& path, const nlohmann::json& root, AdsData& out) {
  if (!root.is_object()) return engine::Status::Fail(path + ": the ads data must be a JSON object");
  AdsData d;
  if (auto st = ReadPlatform(path, root, "Android", /*inUse=*/true, d.Android); !st) return st;
  if (auto st = ReadPlatform(path, root, "IOS", /*inUse=*/false, d.IOS); !st) return st;
  out = std::move(d);
  return engine::Status::Ok();
}
