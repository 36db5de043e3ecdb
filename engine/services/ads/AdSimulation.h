#pragma once
// Inside the simulated ad network: the state of every ad, the seeded draws, the worker and the
// trace records. Ad objects reach it through a weak pointer, so they may outlive the network.
// One mutex guards everything here; events are raised outside it, on the worker thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/ads/AdEvents.h"
#include "engine/services/ads/AdWorker.h"
#include "engine/services/ads/AdsSdk.h"
#include "engine/services/ads/RewardedAd.h"
#include "engine/services/ads/SimulatedAdConfig.h"

namespace engine {

class Trace;

/// The simulation's view of one ad object; lives inside that object.
struct SimAdSlot {
  enum class Phase { Idle, Loading, Loaded, Showing, Used };

  SimAdSlot(AdType t, AdEvents& e) : type(t), events(e) {}
  const AdType type;
  AdEvents& events;
  SdkEvent<const AdReward&>* earnedReward = nullptr;  ///< rewarded ads only
  AdSize size;                                        ///< banners only
  BannerPosition position = BannerPosition::Bottom;   ///< banners only

  // Guarded by the simulation's mutex.
  Phase phase = Phase::Idle;
  std::string adUnitId;
  std::uint64_t generation = 0;  ///< bumped by each load and by destroy: older results are void
  bool destroyed = false;
  bool wantVisible = false;  ///< banners: Show was called (and not Hide)
  RewardedAd::RewardCallback onReward;
};

class AdSimulation {
 public:
  AdSimulation(SimulatedAdConfig config, std::uint64_t seed, AdWorker::Threading threading);

  /// Stops the worker; afterwards every call does nothing.
  void Shutdown();

  void Initialize(AdsSdk::InitCallback onDone);
  void Load(const std::shared_ptr<SimAdSlot>& slot, const std::string& adUnitId);
  void Show(const std::shared_ptr<SimAdSlot>& slot, RewardedAd::RewardCallback onReward);
  void Destroy(SimAdSlot& slot);
  bool IsLoaded(const SimAdSlot& slot) const;
  bool CanShow(const SimAdSlot& slot) const;
  void SetBannerShown(const std::shared_ptr<SimAdSlot>& slot, bool shown);
  bool IsBannerVisible(const SimAdSlot& slot) const;
  void OpenTestSuite();

  void Pump(double now, bool wait);
  void WaitIdle() { _worker.WaitIdle(); }
  void SetTrace(Trace* trace);

  struct ShownInfo {
    AdType type;
    std::string adUnitId;
    double openedAt;
    double closableAt;
  };
  std::optional<ShownInfo> Shown() const;
  bool RequestClose();
  bool ClickShown();
  struct BannerInfo {
    std::string adUnitId;
    AdSize size;
    BannerPosition position;
  };
  std::optional<BannerInfo> VisibleBanner() const;
  bool ClickBanner();
  bool TestSuiteOpen() const;
  void CloseTestSuite();

  void SetConfig(const SimulatedAdConfig& config);
  SimulatedAdConfig Config() const;
  double Now() const { return _worker.Now(); }
  std::thread::id WorkerThreadId() const { return _worker.ThreadId(); }

 private:
  struct OnScreen {
    std::shared_ptr<SimAdSlot> slot;
    std::uint64_t generation = 0;
    bool opened = false;
    bool closing = false;
    double openedAt = 0.0;
  };

  /// Uniform in [0, 1): rate 0 never hits, rate 1 always does. Needs the lock.
  double Draw();
  /// Gathers a trace record for the next pump. Needs the lock.
  void Note(const char* event, AdType type, nlohmann::json extra = nlohmann::json::object());
  bool IsBannerVisibleLocked(const SimAdSlot& slot) const;
  void PostShowFailure(const std::shared_ptr<SimAdSlot>& slot, AdError error);
  void Open(const std::shared_ptr<SimAdSlot>& slot, std::uint64_t generation);
  void Close(const std::shared_ptr<SimAdSlot>& slot, std::uint64_t generation);

  mutable std::mutex _mutex;
  SimulatedAdConfig _config;
  std::mt19937_64 _rng;
  bool _shutdown = false;
  Trace* _trace = nullptr;
  std::vector<nlohmann::json> _records;
  std::optional<OnScreen> _onScreen;
  std::vector<std::weak_ptr<SimAdSlot>> _banners;
  bool _testSuiteOpen = false;
  AdWorker _worker;  // last: its thread runs tasks that use the members above
};

}  // namespace engine
