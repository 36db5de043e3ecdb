#pragma once
// A world with a recording advertising SDK and a job queue, and a helper that adds an ads
// manager the way the entry scene does.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/services/ads/RecordingAdsSdk.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MainThreadJobQueue.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class AdsFixture : public WorldFixture {
 protected:
  using AdEvent = std::tuple<std::string, std::string, std::string, std::string>;

  AdsFixture() {
    auto data = std::make_shared<AdsData>();
    data->Android = {"android-app", "android-interstitial", "android-banner", "android-rewarded"};
    data->IOS = {"ios-app", "ios-interstitial", "ios-banner", "ios-rewarded"};
    adsData = data;
    queue = &world.CreateObject("JobQueue").AddComponent<MainThreadJobQueue>();
  }

  engine::RecordingAdsSdk& InstallSdk() {
    auto owned = std::make_unique<engine::RecordingAdsSdk>();
    sdk = owned.get();
    world.Install<engine::AdsSdk>(std::move(owned));
    return *sdk;
  }

  /// A manager whose editor fields are set before it awakes.
  AdsManager& MakeManager(const std::string& name = "AdsManager") {
    return world.Build([&]() -> AdsManager& {
      auto& m = world.CreateObject(name).AddComponent<AdsManager>();
      m.AdsData = adsData;
      m.NormalInterstitialDelay = 3.0f;
      m.MediumInterstitialDelay = 2.0f;
      m.ShortInterstitialDelay = 1.0f;
      return m;
    });
  }

  /// A manager that has run its scene start (the requests), with SDK installed first.
  AdsManager& StartManager() {
    if (!sdk) InstallSdk();
    AdsManager& m = MakeManager();
    Frames(1);
    return m;
  }

  /// The ad events sent so far: (action, ad type, network, placement).
  std::vector<AdEvent> AdEvents() {
    std::vector<AdEvent> out;
    for (const auto& e : Analytics().Events())
      if (e.kind == engine::AnalyticsEvent::Kind::Ad) out.emplace_back(e.action, e.adType, e.network, e.placement);
    return out;
  }

  std::vector<std::string> LogTexts() {
    std::vector<std::string> out;
    for (const auto& l : Log().Lines()) out.push_back(l.text);
    return out;
  }

  std::shared_ptr<const AdsData> adsData;
  engine::RecordingAdsSdk* sdk = nullptr;
  MainThreadJobQueue* queue = nullptr;
};

}  // namespace testing_support
