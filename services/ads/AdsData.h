#pragma once
// The advertising identifiers: one set per platform. The game uses the Android set on
// every platform it runs on; the iOS set is carried for the store build.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"

class AdsData {
 public:
  struct PlatformSpecific {
    std::string AppID;  ///< the advertising application; the SDK's business, not read here
    std::string InterstialID;
    std::string BannerID;
    std::string RewardedID;
  };

  PlatformSpecific Android;
  PlatformSpecific IOS;

  const PlatformSpecific& GetPlatformCredentials() const { return Android; }

  /// Reads the "Android" and "IOS" objects of a JSON file (other top-level fields are left
  /// to their readers). The ad-unit ids of the set in use must not be empty. On failure `out`
  /// is left as it was and the error names the file and the field.
  static engine::Status Load(const std::string& path, AdsData& out);
  /// The same from a parsed file; `path` names it in errors.
  static engine::Status FromJson(const std::string& path, const nlohmann::json& root, AdsData& out);
};
