/*
 * Simulates an ad network by moving ad slots through loading, showing and used phases, with
 * outcomes drawn from a seeded generator. Calls change the shared state under one mutex and post
 * callbacks to the worker, which raise the slot's events with the mutex released. A slot's
 * generation number, raised by a new load or a destroy, lets late callbacks see that they no
 * longer apply. A single on-screen record limits full-screen ads to one at a time. Trace records
 * are queued under the mutex and reach the trace only through Pump.
 */
#include "engine/services/ads/AdSimulation.h"

#include "engine/trace/Trace.h"

namespace engine {

namespace {

AdValue ImpressionValue(AdType type) {
  switch (type) {
    case AdType::Interstitial: return {12000, "USD"};
    case AdType::Rewarded: return {20000, "USD"};
    case AdType::Banner: return {800, "USD"};
  }
  return {};
}

}  // namespace

AdSimulation::AdSimulation(SimulatedAdConfig config, std::uint64_t seed, AdWorker::Threading threading)
    : _config(std::move(config)), _rng(seed), _worker(threading) {}

// The flag goes up first, so later requests post nothing and queued load, open and close callbacks
// return early. The mutex is free during Stop because those callbacks lock it; holding it while
// waiting for one would deadlock.
void AdSimulation::Shutdown() {
  {
    std::lock_guard lock(_mutex);
    _shutdown = true;
  }
  _worker.Stop();
  // Released after the worker is gone, outside the lock.
  std::optional<OnScreen> onScreen;
  {
    std::lock_guard lock(_mutex);
    onScreen.swap(_onScreen);
  }
}

// Keeps the top 53 bits of a 64-bit draw, as many as a double holds exactly, so the result runs
// from 0 up to but not including 1. A failure rate of 0 therefore never hits, and a rate of 1 hits
// every time.
double AdSimulation::Draw() { return static_cast<double>(_rng() >> 11) * 0x1.0p-53; }

// The caller must hold _mutex, since _records is shared with Pump. The time is taken here, not
// when Pump writes the record.
void AdSimulation::Note(const char* event, AdType type, nlohmann::json extra) {
  if (!_trace) return;
  nlohmann::json rec = {{"event", event}, {"adType", ToString(type)}, {"at", _worker.Now()}};
  for (auto& [k, v] : extra.items()) rec[k] = std::move(v);
  _records.push_back(std::move(rec));
}

void AdSimulation::SetTrace(Trace* trace) {
  std::lock_guard lock(_mutex);
  _trace = trace;
  if (!trace) _records.clear();
}

void AdSimulation::Pump(double now, bool wait) {
  _worker.Pump(now);
  // Waiting before the swap puts the records of callbacks now due into this batch; without it they
  // may only appear in a later Pump.
  if (wait) _worker.WaitIdle();
  std::vector<nlohmann::json> records;
  Trace* trace = nullptr;
  {
    std::lock_guard lock(_mutex);
    records.swap(_records);
    trace = _trace;
  }
  // The trace is the game thread's: it is written here, never from the worker.
  if (trace)
    for (auto& r : records) trace->Record("ad", std::move(r));
}

void AdSimulation::Initialize(AdsSdk::InitCallback onDone) {
  std::lock_guard lock(_mutex);
  if (_shutdown) return;
  const std::string text = "simulated network ready (fill " + std::to_string(_config.fill) + ", latency " +
                           std::to_string(_config.latencySeconds) + " s)";
  _worker.Post(0.0, [onDone = std::move(onDone), text] {
    if (onDone) onDone(AdInitStatus{text});
  });
}

void AdSimulation::Load(const std::shared_ptr<SimAdSlot>& slot, const std::string& adUnitId) {
  std::lock_guard lock(_mutex);
  if (_shutdown || slot->destroyed) return;
  // A new load outdates the one before: the earlier callback still carries the old number, so it
  // returns without touching the slot or raising an event.
  const std::uint64_t generation = ++slot->generation;
  slot->adUnitId = adUnitId;
  slot->phase = SimAdSlot::Phase::Loading;
  Note("request", slot->type, {{"adUnit", adUnitId}});

  // Two draws for every request, whatever the outcome, so one change of settings does not
  // shift the outcomes of every later request.
  const double failDraw = Draw();
  const double fillDraw = Draw();
  std::optional<AdError> error;
  // With loadFailRate 0.1 and fill 0.8, a failDraw of 0.05 is a network error; a failDraw of 0.5
  // passes, and then a fillDraw of 0.85 is no fill while 0.3 loads. An empty id fails whatever was
  // drawn.
  if (adUnitId.empty())
    error = AdError{AdErrorCode::InvalidRequest, "The ad unit id is empty."};
  else if (failDraw < _config.loadFailRate)
    error = AdError{AdErrorCode::NetworkError, "Network error: the ad request did not reach the network."};
  else if (fillDraw >= _config.fill)
    error = AdError{AdErrorCode::NoFill, "No fill."};

  _worker.Post(_config.latencySeconds, [this, slot, generation, error] {
    {
      std::lock_guard lock(_mutex);
      if (_shutdown || slot->destroyed || slot->generation != generation) return;
      slot->phase = error ? SimAdSlot::Phase::Idle : SimAdSlot::Phase::Loaded;
      if (error)
        Note("fail", slot->type, {{"error", ToString(error->code)}, {"message", error->message}});
      else
        Note("load", slot->type);
      // A banner asked to show before it had loaded becomes visible at this moment, with no
      // further SetBannerShown call to record it.
      if (!error && slot->type == AdType::Banner && slot->wantVisible) Note("show", slot->type);
    }
    if (error)
      slot->events.OnAdFailedToLoad.Raise(*error);
    else
      slot->events.OnAdLoaded.Raise();
  });
}

bool AdSimulation::IsLoaded(const SimAdSlot& slot) const {
  std::lock_guard lock(_mutex);
  return !slot.destroyed && (slot.phase == SimAdSlot::Phase::Loaded || slot.phase == SimAdSlot::Phase::Showing);
}

bool AdSimulation::CanShow(const SimAdSlot& slot) const {
  std::lock_guard lock(_mutex);
  return !_shutdown && !slot.destroyed && slot.phase == SimAdSlot::Phase::Loaded;
}

void AdSimulation::PostShowFailure(const std::shared_ptr<SimAdSlot>& slot, AdError error) {
  Note("show_fail", slot->type, {{"error", ToString(error.code)}, {"message", error.message}});
  _worker.Post(0.0, [slot, error = std::move(error)] { slot->events.OnAdFailedToShow.Raise(error); });
}

void AdSimulation::Show(const std::shared_ptr<SimAdSlot>& slot, RewardedAd::RewardCallback onReward) {
  std::lock_guard lock(_mutex);
  if (_shutdown || slot->destroyed) return;
  using Phase = SimAdSlot::Phase;
  // Tested before the general phase check, so a used ad reports AlreadyShown rather than NotReady.
  // Shows rejected for their state return before the random draw and do not shift later outcomes.
  if (slot->phase == Phase::Showing || slot->phase == Phase::Used)
    return PostShowFailure(slot, {AdErrorCode::AlreadyShown, "The ad has already been shown."});
  if (slot->phase != Phase::Loaded)
    return PostShowFailure(slot, {AdErrorCode::NotReady, "The ad is not ready to be shown."});
  if (_onScreen) return PostShowFailure(slot, {AdErrorCode::AnotherAdShowing, "Another ad is already on screen."});
  // A failed show leaves the ad loaded: the game may try it again.
  if (Draw() < _config.showFailRate)
    return PostShowFailure(slot, {AdErrorCode::InternalError, "The ad failed to show."});

  slot->phase = Phase::Showing;
  slot->onReward = std::move(onReward);
  // The screen is taken now, so a second show before the ad opens fails.
  _onScreen = OnScreen{slot, slot->generation};
  const std::uint64_t generation = slot->generation;
  _worker.Post(0.0, [this, slot, generation] { Open(slot, generation); });
}

void AdSimulation::Open(const std::shared_ptr<SimAdSlot>& slot, std::uint64_t generation) {
  {
    std::lock_guard lock(_mutex);
    if (_shutdown || !_onScreen || _onScreen->slot != slot || _onScreen->generation != generation) return;
    _onScreen->opened = true;
    _onScreen->openedAt = _worker.Now();
    Note("show", slot->type);
    if (_config.autoClose) _worker.Post(_config.showSeconds, [this, slot, generation] { Close(slot, generation); });
  }
  slot->events.OnAdOpening.Raise();
  slot->events.OnAdImpression.Raise();
  slot->events.OnAdPaid.Raise(ImpressionValue(slot->type));
}

void AdSimulation::Close(const std::shared_ptr<SimAdSlot>& slot, std::uint64_t generation) {
  std::optional<AdReward> reward;
  RewardedAd::RewardCallback onReward;
  {
    std::lock_guard lock(_mutex);
    // Both the timer set in Open and RequestClose can post a close for the same show. The first to
    // run clears _onScreen, so the second stops here and no reward or close event is repeated.
    if (_shutdown || !_onScreen || _onScreen->slot != slot || _onScreen->generation != generation) return;
    // With showSeconds 5 and an ad opened at 10, a close at 12 has watched 2 and earns nothing,
    // while a close at 15 has watched 5 and can earn the reward.
    const double watched = _worker.Now() - _onScreen->openedAt;
    // Rounding of the pumped times must not cost a reward watched to the end.
    const bool watchedToEnd = watched + 1e-9 >= _config.showSeconds;
    _onScreen.reset();
    slot->phase = SimAdSlot::Phase::Used;
    onReward = std::move(slot->onReward);
    slot->onReward = nullptr;
    if (slot->type == AdType::Rewarded && _config.grantReward && watchedToEnd) {
      reward = AdReward{_config.rewardType, _config.rewardAmount};
      Note("reward", slot->type, {{"rewardType", reward->type}, {"amount", reward->amount}});
    }
    Note("close", slot->type);
  }
  // The reward goes out before OnAdClosed, so a close handler can already rely on it.
  if (reward) {
    if (onReward) onReward(*reward);
    if (slot->earnedReward) slot->earnedReward->Raise(*reward);
  }
  slot->events.OnAdClosed.Raise();
}

bool AdSimulation::RequestClose() {
  std::lock_guard lock(_mutex);
  // An ad that was shown but has not opened yet cannot be closed. The closing flag turns down
  // repeated requests until the posted Close has run.
  if (_shutdown || !_onScreen || !_onScreen->opened || _onScreen->closing) return false;
  _onScreen->closing = true;
  auto slot = _onScreen->slot;
  const std::uint64_t generation = _onScreen->generation;
  _worker.Post(0.0, [this, slot, generation] { Close(slot, generation); });
  return true;
}

bool AdSimulation::ClickShown() {
  std::lock_guard lock(_mutex);
  if (_shutdown || !_onScreen || !_onScreen->opened) return false;
  auto slot = _onScreen->slot;
  Note("click", slot->type);
  _worker.Post(0.0, [slot] { slot->events.OnAdClicked.Raise(); });
  return true;
}

std::optional<AdSimulation::ShownInfo> AdSimulation::Shown() const {
  std::lock_guard lock(_mutex);
  if (!_onScreen || !_onScreen->opened) return std::nullopt;
  // The end time is computed from the current settings, so opened at 10 with showSeconds 5 gives
  // 15; RequestClose can end the ad sooner.
  return ShownInfo{_onScreen->slot->type, _onScreen->slot->adUnitId, _onScreen->openedAt,
                   _onScreen->openedAt + _config.showSeconds};
}

void AdSimulation::Destroy(SimAdSlot& slot) {
  // Must stay declared above the lock: locals are destroyed in reverse order, so the mutex is
  // unlocked before this reference is dropped.
  std::shared_ptr<SimAdSlot> removed;  // released outside the lock
  std::lock_guard lock(_mutex);
  if (slot.destroyed) return;
  slot.destroyed = true;
  ++slot.generation;
  slot.onReward = nullptr;
  slot.wantVisible = false;
  // Frees the screen for another ad. A pending Open or Close then finds no matching entry, so
  // destroying a shown ad raises no OnAdClosed.
  if (_onScreen && _onScreen->slot.get() == &slot) {
    removed = std::move(_onScreen->slot);
    _onScreen.reset();
  }
}

void AdSimulation::SetBannerShown(const std::shared_ptr<SimAdSlot>& slot, bool shown) {
  std::lock_guard lock(_mutex);
  if (_shutdown || slot->destroyed) return;
  const bool wasVisible = IsBannerVisibleLocked(*slot);
  slot->wantVisible = shown;
  std::erase_if(_banners, [](const std::weak_ptr<SimAdSlot>& b) { return b.expired(); });
  bool known = false;
  // A banner already listed keeps its place, so hiding and showing it again does not bring it to
  // the top.
  for (const auto& b : _banners) known = known || b.lock() == slot;
  if (!known) _banners.push_back(slot);
  if (IsBannerVisibleLocked(*slot) != wasVisible) Note(wasVisible ? "hide" : "show", slot->type);
}

// The caller must hold _mutex. Reloading a visible banner hides it, because its phase leaves
// Loaded until the new load succeeds.
bool AdSimulation::IsBannerVisibleLocked(const SimAdSlot& slot) const {
  return !slot.destroyed && slot.wantVisible && slot.phase == SimAdSlot::Phase::Loaded;
}

bool AdSimulation::IsBannerVisible(const SimAdSlot& slot) const {
  std::lock_guard lock(_mutex);
  return IsBannerVisibleLocked(slot);
}

std::optional<AdSimulation::BannerInfo> AdSimulation::VisibleBanner() const {
  std::lock_guard lock(_mutex);
  // The newest visible banner is on top.
  for (auto it = _banners.rbegin(); it != _banners.rend(); ++it)
    if (auto b = it->lock(); b && IsBannerVisibleLocked(*b)) return BannerInfo{b->adUnitId, b->size, b->position};
  return std::nullopt;
}

bool AdSimulation::ClickBanner() {
  std::lock_guard lock(_mutex);
  if (_shutdown) return false;
  // Searches in the same order as VisibleBanner, so the click lands on the banner reported there.
  for (auto it = _banners.rbegin(); it != _banners.rend(); ++it) {
    auto b = it->lock();
    if (!b || !IsBannerVisibleLocked(*b)) continue;
    Note("click", b->type);
    // The click opens the advertiser's page over the game; the player comes straight back.
    _worker.Post(0.0, [b] {
      b->events.OnAdClicked.Raise();
      b->events.OnAdOpening.Raise();
      b->events.OnAdClosed.Raise();
    });
    return true;
  }
  return false;
}

void AdSimulation::OpenTestSuite() {
  std::lock_guard lock(_mutex);
  _testSuiteOpen = true;
  if (_trace) _records.push_back({{"event", "test_suite"}, {"at", _worker.Now()}});
}

bool AdSimulation::TestSuiteOpen() const {
  std::lock_guard lock(_mutex);
  return _testSuiteOpen;
}

void AdSimulation::CloseTestSuite() {
  std::lock_guard lock(_mutex);
  _testSuiteOpen = false;
}

// Loads already requested keep the outcome and latency they were given, but an ad on screen is
// judged by the new showSeconds and reward settings when it closes.
void AdSimulation::SetConfig(const SimulatedAdConfig& config) {
  std::lock_guard lock(_mutex);
  _config = config;
}

SimulatedAdConfig AdSimulation::Config() const {
  std::lock_guard lock(_mutex);
  return _config;
}

}  // namespace engine
