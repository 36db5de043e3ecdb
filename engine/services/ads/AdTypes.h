#pragma once
// Values that travel with advertising calls and events.
#include <string>

namespace engine {

enum class AdType { Interstitial, Rewarded, Banner };

/// "interstitial", "rewarded", "banner".
const char* ToString(AdType type);

enum class AdErrorCode {
  InternalError,     ///< the network failed to load or show
  InvalidRequest,    ///< e.g. an empty ad-unit id
  NetworkError,      ///< the request did not reach the network
  NoFill,            ///< the network had no ad to give
  NotReady,          ///< shown before it loaded
  AlreadyShown,      ///< a full-screen ad is shown once per load
  AnotherAdShowing,  ///< one full-screen ad at a time
};

/// "InternalError", "InvalidRequest", ...
const char* ToString(AdErrorCode code);

/// Why a load or a show failed.
struct AdError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;
};

/// What a rewarded ad grants when watched to the end.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

/// The revenue of one impression.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

/// The result of SDK initialisation; `text` is what the game logs.
struct AdInitStatus {
  std::string text;
};

/// Banner dimensions in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  /// The SDK's standard banner, 320 × 50.
  static AdSize Standard() { return {320, 50}; }
};

enum class BannerPosition { Top, Bottom };

}  // namespace engine
