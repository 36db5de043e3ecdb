#pragma once
// Settings of the simulated ad network: read from assets/ads/simulated_network.json, then
// changed by a command-line string such as "fill=0.5,latency=1.5,fail=0.2,showfail=0.1,reward=1".
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace engine {

/// The longest an ad may take to load or stay on screen, and the largest reward it grants.
inline constexpr float kMaxSimulatedAdSeconds = 3600.0f;
inline constexpr double kMaxSimulatedAdReward = 1'000'000.0;

struct SimulatedAdConfig {
  float fill = 1.0f;            ///< share of loads that get an ad, 0..1
  float latencySeconds = 0.5f;  ///< from a load request to its result
  float loadFailRate = 0.0f;    ///< share of loads that fail with a network error, 0..1
  float showFailRate = 0.0f;    ///< share of shows that fail, 0..1
  bool grantReward = true;      ///< whether a rewarded ad watched to the end grants its reward
  float showSeconds = 5.0f;     ///< how long a full-screen ad stays on screen
  std::string rewardType = "coins";
  double rewardAmount = 1.0;
  /// Close full-screen ads after showSeconds by themselves (headless); otherwise the front
  /// end's close button does, and an ad closed earlier grants no reward.
  bool autoClose = true;
};

/// Checks ranges; the error names `where` (a file or "ads settings") and the field.
Status ValidateSimulatedAdConfig(const SimulatedAdConfig& config, const std::string& where);

/// Reads the JSON asset: fill, latencySeconds, loadFailRate, showFailRate, grantReward,
/// showSeconds, and optionally rewardType, rewardAmount, autoClose. Unknown fields are errors.
Status LoadSimulatedAdConfig(const std::string& path, SimulatedAdConfig& out);

/// Applies "name=value" settings separated by commas: fill, latency, fail, showfail (numbers),
/// reward, autoclose (0 or 1), show (seconds). Empty text changes nothing. On an error
/// `inOut` is left as it was.
Status ApplySimulatedAdOverrides(std::string_view text, SimulatedAdConfig& inOut);

}  // namespace engine
