/*
 * Gives the game its handle on the simulated network and passes nearly all work on to one shared
 * AdSimulation. The mode picks the threading when the simulation is built and, at each pump,
 * whether the call waits for the worker. Time enters only through Pump, which Attach ties to the
 * world's frames. The ads created here refer to the same simulation, and the destructor shuts it
 * down before giving up its own reference.
 */
#include "engine/services/ads/SimulatedAdNetwork.h"

#include "engine/core/Threads.h"
#include "engine/scene/World.h"
#include "engine/services/ads/AdSimulation.h"
#include "engine/services/ads/SimulatedAds.h"

namespace engine {

// Lockstep and Free both get a worker thread and differ only in Pump; Inline gets none.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdConfig config, std::uint64_t seed, Mode mode)
    : _sim(std::make_shared<AdSimulation>(std::move(config), seed,
                                          mode == Mode::Inline ? AdWorker::Threading::Inline
                                                               : AdWorker::Threading::OwnThread)),
      _mode(mode) {}

// Without threads the headless flag makes no difference: both kinds of run use Inline.
SimulatedAdNetwork::Mode SimulatedAdNetwork::ModeFor(bool headless) {
  if (!kThreadsAvailable) return Mode::Inline;
  return headless ? Mode::Lockstep : Mode::Free;
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The frame connection goes first, since its callback uses this object and must not pump a
  // simulation that is shutting down.
  _frame.Reset();
  // Stopped before the last reference goes: the simulation must not be freed by the worker.
  _sim->Shutdown();
}

void SimulatedAdNetwork::Initialize(InitCallback onDone) { _sim->Initialize(std::move(onDone)); }

// Ads must be made with make_shared, because they call shared_from_this when they load or show.
std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial() {
  return std::make_shared<SimulatedInterstitialAd>(_sim);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewarded() { return std::make_shared<SimulatedRewardedAd>(_sim); }

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBanner(AdSize size, BannerPosition position) {
  return std::make_shared<SimulatedBannerView>(_sim, size, position);
}

void SimulatedAdNetwork::OpenMediationTestSuite() { _sim->OpenTestSuite(); }

// Only Lockstep asks to wait; Inline has no worker to wait for.
void SimulatedAdNetwork::Pump(double now) { _sim->Pump(now, _mode == Mode::Lockstep); }

void SimulatedAdNetwork::WaitIdle() { _sim->WaitIdle(); }

void SimulatedAdNetwork::Attach(World& world) {
  // Set before the frame connection, so the first pumped frame already has its trace.
  SetTrace(&world.GetTrace());
  // Real time: the game clock stops while the social SDK covers the game and runs four times
  // faster in the finishing scene, neither of which changes how long an ad takes.
  _frame = Connect(world.TweenStep, [this, &world] { Pump(world.GetTime().realtimeSinceStartup); });
}

void SimulatedAdNetwork::SetTrace(Trace* trace) { _sim->SetTrace(trace); }

std::optional<SimulatedAdNetwork::ShownAd> SimulatedAdNetwork::ActiveShownAd() const {
  // Asked once, so that the test and the copied fields come from the same answer even if the ad
  // closes in between.
  const auto shown = _sim->Shown();
  if (!shown) return std::nullopt;
  return ShownAd{shown->type, shown->adUnitId, shown->openedAt, shown->closableAt};
}

bool SimulatedAdNetwork::CloseShownAd() { return _sim->RequestClose(); }
bool SimulatedAdNetwork::ClickShownAd() { return _sim->ClickShown(); }

std::optional<SimulatedAdNetwork::VisibleBanner> SimulatedAdNetwork::GetVisibleBanner() const {
  const auto banner = _sim->VisibleBanner();
  if (!banner) return std::nullopt;
  return VisibleBanner{banner->adUnitId, banner->size, banner->position};
}

bool SimulatedAdNetwork::ClickBanner() { return _sim->ClickBanner(); }
bool SimulatedAdNetwork::IsTestSuiteOpen() const { return _sim->TestSuiteOpen(); }
void SimulatedAdNetwork::CloseTestSuite() { _sim->CloseTestSuite(); }
void SimulatedAdNetwork::SetConfig(const SimulatedAdConfig& config) { _sim->SetConfig(config); }
SimulatedAdConfig SimulatedAdNetwork::Config() const { return _sim->Config(); }
double SimulatedAdNetwork::Now() const { return _sim->Now(); }
std::thread::id SimulatedAdNetwork::WorkerThreadId() const { return _sim->WorkerThreadId(); }

}  // namespace engine
