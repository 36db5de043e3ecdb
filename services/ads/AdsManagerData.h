#pragma once
// What the scene sets on the ads manager, read from one JSON file: the identifiers and,
// under "AdsManager", the three interstitial delays and the test-suite switch.
#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "services/ads/AdsData.h"

class AdsManager;

struct AdsManagerData {
  float NormalInterstitialDelay = 0.0f;
  float MediumInterstitialDelay = 0.0f;
  float ShortInterstitialDelay = 0.0f;
  bool DebugTestSuit = false;
  std::shared_ptr<const AdsData> Ads;

  /// Delays are seconds, zero or more. On failure `out` is left as it was and the error
  /// names the file and the field.
  static engine::Status Load(const std::string& path, AdsManagerData& out);

  /// Sets the manager's editor fields; call before it awakes (inside the scene's build).
  void ApplyTo(AdsManager& manager) const;
};
