#pragma once
// Desktop advertising: a simulated network whose fill, latency, failures and rewards follow
// its settings and a seed. Loads, shows and closes are worked off by a real worker thread,
// and every event and callback comes from that thread, as a phone SDK's may.
//
// The network keeps no clock: the owner pumps time in once per frame (Attach does so with
// the world's real time). In lockstep mode each pump waits until the worker has run what is
// due, so a run with the same seed, settings and requests gives the same events in the same
// frames. A full-screen ad stays on screen for showSeconds; the window build draws it from
// ActiveShownAd() with a close button that calls CloseShownAd().
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Event.h"
#include "engine/services/ads/AdsSdk.h"
#include "engine/services/ads/SimulatedAdConfig.h"

namespace engine {

class AdSimulation;
class Trace;
class World;

class SimulatedAdNetwork final : public AdsSdk {
 public:
  enum class Mode {
    Lockstep,  ///< each Pump returns once the worker has run every due task (headless)
    Free,      ///< Pump returns at once; events arrive while the game runs (window build)
    Inline,    ///< no worker thread: each Pump runs what is due on the calling thread, in the
               ///< order and frames of lockstep (a build without threads)
  };
  /// Free in the window where threads exist, else Inline; Lockstep for headless runs.
  static Mode ModeFor(bool headless);

  /// The full-screen ad on screen.
  struct ShownAd {
    AdType type;
    std::string adUnitId;
    double openedAt;    ///< network time it opened
    double closableAt;  ///< network time from which closing grants the reward
  };

  /// The banner on screen.
  struct VisibleBanner {
    std::string adUnitId;
    AdSize size;
    BannerPosition position;
  };

  SimulatedAdNetwork(SimulatedAdConfig config, std::uint64_t seed, Mode mode);
  /// Stops the worker; events not delivered yet are dropped.
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(InitCallback onDone) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial() override;
  std::shared_ptr<RewardedAd> CreateRewarded() override;
  std::shared_ptr<BannerView> CreateBanner(AdSize size, BannerPosition position) override;
  void OpenMediationTestSuite() override;

  /// Sets the network time (seconds, never backwards) and lets due work run; then writes the
  /// "ad" trace records gathered since the last pump. Call from the game thread.
  void Pump(double now);
  /// Blocks until the worker has run everything the last pump made due (no sleeping).
  void WaitIdle();
  /// Pumps with the real time of each frame of the world (after its sequences) and records
  /// into its trace. The world must outlive this, or this must be installed in it.
  void Attach(World& world);
  /// Where "ad" records go: {event: request|load|fail|show|close|reward|show_fail|..., adType}.
  void SetTrace(Trace* trace);

  std::optional<ShownAd> ActiveShownAd() const;
  /// Closes the shown full-screen ad at the next pump; false when none is on screen.
  bool CloseShownAd();
  /// The player clicked the shown ad: OnAdClicked at the next pump. False when none.
  bool ClickShownAd();
  std::optional<VisibleBanner> GetVisibleBanner() const;
  /// The player clicked the banner: OnAdClicked, OnAdOpening, OnAdClosed at the next pump.
  bool ClickBanner();
  bool IsTestSuiteOpen() const;
  void CloseTestSuite();

  /// Settings for the requests and shows from now on.
  void SetConfig(const SimulatedAdConfig& config);
  SimulatedAdConfig Config() const;
  double Now() const;
  std::thread::id WorkerThreadId() const;

 private:
  std::shared_ptr<AdSimulation> _sim;
  Mode _mode;
  Connection _frame;
};

}  // namespace engine
