// The simulated ad network: load, fill, failures, shows, rewards and banners, every event on
// the worker thread, and the same outcomes for the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/scene/World.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/trace/Trace.h"
#include "tests/engine/services/ads/AdEventJournal.h"

namespace {

using engine::SimulatedAdConfig;
using engine::SimulatedAdNetwork;
using servicestest::AdEventJournal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The times used by the tests follow from these values: a load requested at 0 is due at 0.5, and
// an ad that opens at 1.0 can close at 4.0. Rates of 0 and 1 make an outcome certain, so tests
// that use them do not depend on the seed. autoClose keeps its default, and tests that need it off
// set it themselves.
SimulatedAdConfig Settings(float fill = 1.0f, float fail = 0.0f, float showFail = 0.0f, bool reward = true) {
  SimulatedAdConfig c;
  c.fill = fill;
  c.latencySeconds = 0.5f;
  c.loadFailRate = fail;
  c.showFailRate = showFail;
  c.grantReward = reward;
  c.showSeconds = 3.0f;
  c.rewardType = "coins";
  c.rewardAmount = 5.0;
  return c;
}

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // May be called again within a test, which replaces the network. The fixture's trace is not
  // cleared then, so its records would add up.
  void Make(const SimulatedAdConfig& config, std::uint64_t seed = 7) {
    net = std::make_unique<SimulatedAdNetwork>(config, seed, SimulatedAdNetwork::Mode::Lockstep);
    trace.SetCapture(true);
    net->SetTrace(&trace);
  }
  /// One frame of the owner: the network catches up with `t` before this returns.
  void At(double t) { net->Pump(t); }
  /// Every journaled event came from the worker thread.
  void ExpectAllOnWorker() {
    // Call this before journal.Take(), which also clears the thread ids; with an empty journal it
    // checks nothing.
    for (auto id : journal.Threads()) {
      EXPECT_NE(id, std::this_thread::get_id());
      EXPECT_EQ(id, net->WorkerThreadId());
    }
  }
  std::vector<std::string> TraceEvents() const { return TraceEvents(trace); }
  // Reduces each "ad" record to "event:adType", such as "load:interstitial", in the order
  // recorded.
  static std::vector<std::string> TraceEvents(const engine::Trace& from) {
    std::vector<std::string> out;
    for (const auto& r : from.OfKind("ad"))
      out.push_back(r["event"].get<std::string>() + ":" + r["adType"].get<std::string>());
    return out;
  }

  // Declared before net and so destroyed after it, because net holds a pointer to this trace.
  engine::Trace trace;
  std::unique_ptr<SimulatedAdNetwork> net;
  AdEventJournal journal;
};

TEST_F(SimulatedAdNetworkTest, ALoadCompletesAfterTheLatencyOnTheWorkerThread) {
  Make(Settings());
  auto ad = net->CreateInterstitial();
  journal.Watch(*ad);
  ad->Load("interstitial-unit");
  EXPECT_FALSE(ad->CanShowAd());
  At(0.25);
  // Just short of the 0.5 second latency, so nothing may have been reported yet.
  At(0.49);
  EXPECT_THAT(journal.Threads(), IsEmpty());
  EXPECT_FALSE(ad->IsLoaded());
  At(0.5);
  ExpectAllOnWorker();
  EXPECT_THAT(journal.Take(), ElementsAre("loaded"));
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_THAT(TraceEvents(), ElementsAre("request:interstitial", "load:interstitial"));
  EXPECT_EQ(trace.OfKind("ad")[0]["adUnit"], "interstitial-unit");
  // The second record is the load, stamped with the network's pumped time and not the wall clock.
  EXPECT_DOUBLE_EQ(trace.OfKind("ad")[1]["at"].get<double>(), 0.5);
}

TEST_F(SimulatedAdNetworkTest, LoadFailuresReportTheirCause) {
  // Each case fixes its outcome: a fill of 0 finds no ad, a fail rate of 1 breaks the request even
  // with full fill, and an empty unit id is refused although the settings would let every load
  // succeed.
  const struct {
    SimulatedAdConfig config;
    std::string unit;
    const char* event;
  } kCases[] = {
      {Settings(0.0f), "unit", "failed_to_load:NoFill"},
      {Settings(1.0f, 1.0f), "unit", "failed_to_load:NetworkError"},
      {Settings(), "", "failed_to_load:InvalidRequest"},
  };
  for (const auto& c : kCases) {
    Make(c.config);
    // Each case gets a trace of its own, so the expected records are not mixed with those of
    // earlier cases.
    engine::Trace caseTrace;
    caseTrace.SetCapture(true);
    net->SetTrace(&caseTrace);
    auto ad = net->CreateRewarded();
    journal.Watch(*ad);
    ad->Load(c.unit);
    At(1.0);
    ExpectAllOnWorker();
    EXPECT_THAT(journal.Take(), ElementsAre(c.event));
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_THAT(TraceEvents(caseTrace), ElementsAre("request:rewarded", "fail:rewarded"));
    // caseTrace ends with this iteration while net lives on until the next Make, so the pointer
    // must be dropped first.
    net->SetTrace(nullptr);
  }
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialOpensAndClosesAfterShowSeconds) {
  Make(Settings());
  auto ad = net->CreateInterstitial();
  journal.Watch(*ad);
  ad->Load("unit");
  At(0.5);
  journal.Take();
  // Show uses up the load at once on the calling thread, while the opening itself is left to the
  // worker.
  ad->Show();
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_FALSE(net->ActiveShownAd().has_value());  // opens at the next pump
  // The ad opens at the time of the pump that handles the show, not at 0.5 when Show was called,
  // so it can close at 1.0 + 3.0 = 4.0.
  At(1.0);
  EXPECT_THAT(journal.Take(), ElementsAre("opening", "impression", "paid"));
  const auto shown = net->ActiveShownAd();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->type, engine::AdType::Interstitial);
  EXPECT_EQ(shown->adUnitId, "unit");
  EXPECT_DOUBLE_EQ(shown->closableAt, 4.0);
  At(3.9);
  EXPECT_THAT(journal.Take(), IsEmpty());
  At(4.0);
  ExpectAllOnWorker();
  EXPECT_THAT(journal.Take(), ElementsAre("closed"));
  EXPECT_FALSE(net->ActiveShownAd().has_value());
  EXPECT_FALSE(ad->CanShowAd());  // one show per load
  EXPECT_THAT(TraceEvents(),
              ElementsAre("request:interstitial", "load:interstitial", "show:interstitial", "close:interstitial"));
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdWatchedToTheEndGrantsItsRewardBeforeClosing) {
  Make(Settings());
  auto ad = net->CreateRewarded();
  journal.Watch(*ad);
  ad->Load("rewarded-unit");
  At(0.5);
  journal.Take();
  // The callback below runs on the worker thread. The plain rewardThread can be read afterwards
  // because the lockstep pump does not return until the worker has caught up.
  std::atomic<int> rewards = 0;
  std::thread::id rewardThread;
  ad->Show([&](const engine::AdReward& r) {
    EXPECT_EQ(r.type, "coins");
    EXPECT_DOUBLE_EQ(r.amount, 5.0);
    rewardThread = std::this_thread::get_id();
    journal.Add("reward_callback");
    ++rewards;
  });
  At(0.6);
  // The ad opened at 0.6, so its 3 seconds end here. The reward callback comes first, then the
  // earned event, then the close.
  At(3.6);
  ExpectAllOnWorker();
  EXPECT_THAT(journal.Take(),
              ElementsAre("opening", "impression", "paid", "reward_callback", "earned:coins", "closed"));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardThread, net->WorkerThreadId());
  EXPECT_THAT(TraceEvents(),
              ElementsAre("request:rewarded", "load:rewarded", "show:rewarded", "reward:rewarded", "close:rewarded"));
}

TEST_F(SimulatedAdNetworkTest, WithoutRewardsTheAdClosesAndNoRewardRuns) {
  Make(Settings(1.0f, 0.0f, 0.0f, /*reward=*/false));
  auto ad = net->CreateRewarded();
  journal.Watch(*ad);
  ad->Load("unit");
  At(0.5);
  journal.Take();
  bool rewarded = false;
  ad->Show([&](const engine::AdReward&) { rewarded = true; });
  At(0.6);
  At(3.6);
  EXPECT_THAT(journal.Take(), ElementsAre("opening", "impression", "paid", "closed"));
  EXPECT_FALSE(rewarded);
}

TEST_F(SimulatedAdNetworkTest, AFailedShowOpensNothingAndLeavesTheAdLoaded) {
  // A show fail rate of 1 makes every show fail, while loads still succeed.
  Make(Settings(1.0f, 0.0f, 1.0f));
  auto ad = net->CreateRewarded();
  journal.Watch(*ad);
  ad->Load("unit");
  At(0.5);
  journal.Take();
  bool rewarded = false;
  ad->Show([&](const engine::AdReward&) { rewarded = true; });
  At(0.6);
  // Far past 3.6, when an opened ad would have closed, so a late reward or close event would be
  // caught.
  At(10.0);
  ExpectAllOnWorker();
  EXPECT_THAT(journal.Take(), ElementsAre("failed_to_show:InternalError"));
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(net->ActiveShownAd().has_value());
  // Unlike a finished show, a failed one does not use up the load, so the ad can be shown again
  // without a new request.
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_THAT(TraceEvents(), ElementsAre("request:rewarded", "load:rewarded", "show_fail:rewarded"));
}

TEST_F(SimulatedAdNetworkTest, ShowingTooEarlyTwiceOrOverAnotherAdFails) {
  Make(Settings());
  auto first = net->CreateInterstitial();
  auto second = net->CreateRewarded();
  journal.Watch(*first);
  // Show returns nothing; a refusal arrives as an event at the next pump, just like an opening.
  first->Show();  // not loaded
  At(0.1);
  EXPECT_THAT(journal.Take(), ElementsAre("failed_to_show:NotReady"));

  first->Load("a");
  second->Load("b");
  At(0.6);
  journal.Take();
  // Watching starts after the load, so this journal holds nothing but the outcome of the show.
  AdEventJournal secondJournal;
  secondJournal.Watch(*second);
  // One pump handles the three requests in the order made. The first takes the screen, the second
  // finds it taken, and the third is refused because its own ad was already shown, which is
  // reported in preference to the screen being busy.
  first->Show();
  second->Show(nullptr);  // the screen is taken
  first->Show();          // already shown
  At(0.7);
  EXPECT_THAT(journal.Take(), ElementsAre("opening", "impression", "paid", "failed_to_show:AlreadyShown"));
  EXPECT_THAT(secondJournal.Take(), ElementsAre("failed_to_show:AnotherAdShowing"));
  At(3.7);
  EXPECT_THAT(journal.Take(), ElementsAre("closed"));
  // The failed show left the rewarded ad loaded: it can go on screen now.
  EXPECT_TRUE(second->CanShowAd());
}

TEST_F(SimulatedAdNetworkTest, AnAdTheGameDroppedStillReportsItsClose) {
  Make(Settings());
  auto ad = net->CreateInterstitial();
  journal.Watch(*ad);
  ad->Load("unit");
  At(0.5);
  ad->Show();
  At(0.6);
  // Once ad is reset, the test owns nothing, so the pointer stays alive only because the network
  // holds the ad while it is on screen. That hold ends with the close at 0.6 + 3.0 = 3.6.
  std::weak_ptr<engine::InterstitialAd> watch = ad;
  ad.reset();  // the manager replaces its interstitial while the old one is on screen
  EXPECT_FALSE(watch.expired());
  At(3.6);
  EXPECT_THAT(journal.Take(), ElementsAre("loaded", "opening", "impression", "paid", "closed"));
  EXPECT_TRUE(watch.expired());
}

TEST_F(SimulatedAdNetworkTest, ANewLoadOrADestroyVoidsTheLoadInFlight) {
  Make(Settings());
  auto reloaded = net->CreateInterstitial();
  auto destroyed = net->CreateInterstitial();
  journal.Watch(*reloaded);
  journal.Watch(*destroyed);
  reloaded->Load("unit");
  destroyed->Load("unit");
  At(0.3);
  reloaded->Load("unit");  // due at 0.8 now
  destroyed->Destroy();
  // Both original loads would have been due now. The reload restarted the wait at 0.3, and the
  // destroyed ad must report neither a load nor a failure.
  At(0.5);
  EXPECT_THAT(journal.Take(), IsEmpty());
  At(0.8);
  EXPECT_THAT(journal.Take(), ElementsAre("loaded"));
  // Destroy is final: a later Load on the same ad is ignored, with no failure event either.
  destroyed->Load("unit");
  At(2.0);
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_FALSE(destroyed->CanShowAd());
}

TEST_F(SimulatedAdNetworkTest, DestroyingAShownAdTakesItOffScreenWithoutEvents) {
  Make(Settings());
  auto ad = net->CreateRewarded();
  journal.Watch(*ad);
  ad->Load("unit");
  At(0.5);
  bool rewarded = false;
  ad->Show([&](const engine::AdReward&) { rewarded = true; });
  At(0.6);
  journal.Take();
  // Takes effect at once, without a pump. The reward and close that were due at 3.6 are dropped
  // with it.
  ad->Destroy();
  EXPECT_FALSE(net->ActiveShownAd().has_value());
  At(10.0);
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_FALSE(rewarded);
}

TEST_F(SimulatedAdNetworkTest, AZeroLatencyRetryLoopAdvancesOneStepPerPump) {
  SimulatedAdConfig c = Settings(0.0f);
  c.latencySeconds = 0.0f;
  Make(c);
  auto ad = net->CreateInterstitial();
  std::atomic<int> failures = 0;
  // As the game does: a failed load is requested again at once, from the SDK's thread.
  ad->OnAdFailedToLoad.Add([&](const engine::AdError&) {
    // The listener refers to ad by reference. A copy of the shared pointer would make the ad own
    // itself through its own listener and never be freed.
    ++failures;
    ad->Load("unit");
  });
  ad->Load("unit");
  // With zero latency every retry is due at once, so running it within the same pump would never
  // end. Holding it for the next pump keeps the failure count equal to the frame number.
  for (int frame = 1; frame <= 5; ++frame) {
    At(frame / 60.0);
    EXPECT_EQ(failures, frame);
  }
  // The last failure left another load pending, and the network outlives this test body, so the
  // listener must go before the locals it refers to.
  ad->OnAdFailedToLoad.Clear();
}

TEST_F(SimulatedAdNetworkTest, TheFrontEndClosesTheShownAdAndEarlyClosesGrantNoReward) {
  SimulatedAdConfig c = Settings();
  // With autoClose off, the ad stays on screen until CloseShownAd is called, however long that
  // takes.
  c.autoClose = false;
  Make(c);
  // Both passes share one network whose time never goes back, so the second pass measures its
  // times from where the first ended.
  for (const bool early : {true, false}) {
    auto ad = net->CreateRewarded();
    journal.Watch(*ad);
    const double start = net->Now();
    ad->Load("unit");
    At(start + 0.5);
    // The ad is loaded but not shown, so there is nothing to close.
    EXPECT_FALSE(net->CloseShownAd());
    int rewards = 0;
    ad->Show([&](const engine::AdReward&) { ++rewards; });
    At(start + 1.0);
    journal.Take();
    ASSERT_TRUE(net->ActiveShownAd().has_value());
    // A copy, as its times are needed after the next pump. The ad opened at start + 1.0 and
    // becomes closable 3 seconds later, so closing 1 second in forfeits the reward, while closing
    // 50 seconds after that point earns it.
    const auto shown = *net->ActiveShownAd();
    // Early: one second into the ad. Otherwise long after it could be closed: it stays until it is.
    At(early ? shown.openedAt + 1.0 : shown.closableAt + 50.0);
    ASSERT_TRUE(net->ActiveShownAd().has_value());
    // The call reports at once whether it took effect; the reward and close events follow at the
    // next pump.
    EXPECT_TRUE(net->CloseShownAd());
    EXPECT_FALSE(net->CloseShownAd());  // one close per show
    // A tiny step is enough, since the close is already due.
    At(net->Now() + 0.01);
    EXPECT_EQ(rewards, early ? 0 : 1) << "early: " << early;
    const std::vector<std::string> expected =
        early ? std::vector<std::string>{"closed"} : std::vector<std::string>{"earned:coins", "closed"};
    EXPECT_EQ(journal.Take(), expected);
    EXPECT_FALSE(net->ActiveShownAd().has_value());
  }
}

TEST_F(SimulatedAdNetworkTest, ClicksOnTheShownAd) {
  Make(Settings());
  auto ad = net->CreateInterstitial();
  journal.Watch(*ad);
  // With nothing on screen a click is refused and not kept for later, so the one event expected at
  // the end comes from the second click.
  EXPECT_FALSE(net->ClickShownAd());
  ad->Load("unit");
  At(0.5);
  ad->Show();
  At(0.6);
  journal.Take();
  EXPECT_TRUE(net->ClickShownAd());
  At(0.7);
  EXPECT_THAT(journal.Take(), ElementsAre("clicked"));
}

TEST_F(SimulatedAdNetworkTest, ABannerAppearsOnceLoadedAndShownAndCanBeClickedHiddenAndDestroyed) {
  Make(Settings());
  auto banner = net->CreateBanner(engine::AdSize::Standard(), engine::BannerPosition::Bottom);
  journal.Watch(*banner);
  banner->Load("banner-unit");
  banner->Show();  // before it loaded: appears once it has
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_FALSE(net->GetVisibleBanner().has_value());
  At(0.5);
  EXPECT_THAT(journal.Take(), ElementsAre("loaded"));
  EXPECT_TRUE(banner->IsVisible());
  const auto visible = net->GetVisibleBanner();
  ASSERT_TRUE(visible.has_value());
  EXPECT_EQ(visible->adUnitId, "banner-unit");
  EXPECT_EQ(visible->size.height, 50);
  EXPECT_EQ(visible->position, engine::BannerPosition::Bottom);

  // A banner click also reports an opening and a close, all in a single pump, whereas a click on a
  // full-screen ad reports just the click.
  EXPECT_TRUE(net->ClickBanner());
  At(0.6);
  ExpectAllOnWorker();
  EXPECT_THAT(journal.Take(), ElementsAre("clicked", "opening", "closed"));

  // Hide keeps the loaded ad, so the Show that follows brings the banner back at once, with no new
  // load and no pump.
  banner->Hide();
  EXPECT_FALSE(net->GetVisibleBanner().has_value());
  EXPECT_FALSE(net->ClickBanner());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());
  banner->Destroy();
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_FALSE(net->GetVisibleBanner().has_value());
}

TEST_F(SimulatedAdNetworkTest, InitialisationReportsOnTheWorkerThread) {
  Make(Settings());
  std::string status;
  std::thread::id thread;
  net->Initialize([&](const engine::AdInitStatus& s) {
    status = s.text;
    thread = std::this_thread::get_id();
  });
  // Initialisation has no latency but still waits for a pump, and a pump that leaves the time at
  // 0.0 will do.
  At(0.0);
  EXPECT_FALSE(status.empty());
  EXPECT_EQ(thread, net->WorkerThreadId());
  EXPECT_NE(thread, std::this_thread::get_id());
  net->OpenMediationTestSuite();
  EXPECT_TRUE(net->IsTestSuiteOpen());
  net->CloseTestSuite();
  EXPECT_FALSE(net->IsTestSuiteOpen());
}

/// The outcomes of a chain of loads, each requested again from the SDK's thread.
std::vector<std::string> LoadOutcomes(std::uint64_t seed, int loads) {
  SimulatedAdNetwork net(Settings(0.5f, 0.2f), seed, SimulatedAdNetwork::Mode::Lockstep);
  auto ad = net.CreateInterstitial();
  AdEventJournal journal;
  journal.Watch(*ad);
  // One less than the total, because the first load is requested directly below; each outcome then
  // requests the next until the count runs out.
  std::atomic<int> remaining = loads - 1;
  const auto again = [&] {
    if (remaining-- > 0) ad->Load("unit");
  };
  ad->OnAdLoaded.Add(again);
  ad->OnAdFailedToLoad.Add([&](const engine::AdError&) { again(); });
  ad->Load("unit");
  // A load takes 0.5 seconds, or 30 frames at 60 a second. Allowing 40 leaves room for the frame
  // in which a repeated request starts: 30 loads get 1200 frames, 20 seconds, where about 15 are
  // needed.
  for (int frame = 1; frame <= loads * 40; ++frame) net.Pump(frame / 60.0);
  // These listeners use again and remaining, which are destroyed before the ad and the network
  // because they are declared later.
  ad->OnAdLoaded.Clear();
  ad->OnAdFailedToLoad.Clear();
  return journal.Take();
}

TEST(SimulatedAdNetworkDeterminism, TheSameSeedGivesTheSameOutcomesAndAnotherSeedOthers) {
  const auto a = LoadOutcomes(11, 30);
  // Each load must report exactly one outcome, so a lost or doubled event would show up here
  // before the runs are compared.
  ASSERT_EQ(a.size(), 30u);
  EXPECT_EQ(a, LoadOutcomes(11, 30));
  EXPECT_NE(a, LoadOutcomes(12, 30));
  // Both kinds of outcome occur at these rates.
  const auto count = [&](const std::string& e) { return std::count(a.begin(), a.end(), e); };
  EXPECT_GT(count("loaded"), 0);
  EXPECT_GT(count("failed_to_load:NoFill"), 0);
  EXPECT_GT(count("failed_to_load:NetworkError"), 0);
}

TEST(SimulatedAdNetworkModes, FreeModeDeliversWithoutWaitingAndWaitIdleCatchesUp) {
  SimulatedAdNetwork net(Settings(), 3, SimulatedAdNetwork::Mode::Free);
  auto ad = net.CreateInterstitial();
  AdEventJournal journal;
  journal.Watch(*ad);
  ad->Load("unit");
  net.Pump(1.0);
  // In this mode Pump may return before the worker has delivered the event, so the journal can be
  // read only after this wait.
  net.WaitIdle();
  EXPECT_THAT(journal.Take(), ElementsAre("loaded"));
  net.WaitIdle();  // nothing due: returns at once
}

/// A session of loads with fills and failures, a rewarded show watched to its end, an
/// interstitial closed early and a banner, pumped at 60 frames a second: each event and trace
/// record with the frame it arrived in.
std::vector<std::string> SessionLog(SimulatedAdNetwork::Mode mode) {
  // Rates between 0 and 1 make outcomes depend on random draws, so the fixed seed matters: both
  // modes must draw the same values in the same order to give equal logs.
  SimulatedAdNetwork net(Settings(0.7f, 0.2f, 0.1f), 21, mode);
  engine::Trace trace;
  trace.SetCapture(true);
  net.SetTrace(&trace);
  std::vector<std::string> log;
  std::mutex logMutex;
  // Lives outside the loop so that note can stamp each line with it. In Lockstep mode note runs on
  // the worker, but only while Pump waits, so the number does not change under it.
  int frame = 0;
  const auto note = [&](const std::string& what) {
    std::lock_guard lock(logMutex);
    log.push_back(std::to_string(frame) + " " + what);
  };
  auto rewarded = net.CreateRewarded();
  auto interstitial = net.CreateInterstitial();
  auto banner = net.CreateBanner(engine::AdSize::Standard(), engine::BannerPosition::Bottom);
  for (engine::AdEvents* ad :
       {static_cast<engine::AdEvents*>(rewarded.get()), static_cast<engine::AdEvents*>(interstitial.get()),
        static_cast<engine::AdEvents*>(banner.get())}) {
    // Writes 1 for the rewarded ad and 0 for the other two, which lets the caller count rewarded
    // loads alone. ad is captured by value, since the loop variable changes with each turn.
    ad->OnAdLoaded.Add([&, ad] { note("loaded " + std::to_string(ad == rewarded.get())); });
    ad->OnAdFailedToLoad.Add([&](const engine::AdError& e) { note(std::string("failed ") + ToString(e.code)); });
    ad->OnAdOpening.Add([&] { note("opening"); });
    ad->OnAdClosed.Add([&] { note("closed"); });
    ad->OnAdFailedToShow.Add([&](const engine::AdError& e) { note(std::string("show failed ") + ToString(e.code)); });
  }
  rewarded->Load("rewarded-unit");
  interstitial->Load("interstitial-unit");
  banner->Load("banner-unit");
  banner->Show();
  // Assigns the outer frame and does not declare a new one, which would leave each logged line
  // stamped 0. 900 frames make 15 seconds.
  for (frame = 1; frame <= 900; ++frame) {
    // The game's side of each frame: show what is ready, reload what went, close early once.
    if (rewarded->CanShowAd() && !net.ActiveShownAd()) rewarded->Show([&](const engine::AdReward&) { note("reward"); });
    // Retries come every 90 frames, or 1.5 seconds. That is longer than the 0.5 second latency, so
    // a retry cannot void a load that is still in flight.
    if (!rewarded->IsLoaded() && !net.ActiveShownAd() && frame % 90 == 0) rewarded->Load("rewarded-unit");
    if (frame == 400 && interstitial->CanShowAd() && !net.ActiveShownAd()) interstitial->Show();
    // Comes 30 frames, half a second, after the interstitial may have been shown, well short of
    // its 3 seconds. It closes whatever ad is on screen and does nothing if there is none.
    if (frame == 430) net.CloseShownAd();
    if (!interstitial->IsLoaded() && frame % 120 == 0) interstitial->Load("interstitial-unit");
    net.Pump(frame / 60.0);
  }
  // Trace records go after all the events, as full JSON text, so any differing field, time stamps
  // included, makes two logs unequal.
  for (const auto& r : trace.OfKind("ad")) log.push_back("trace " + r.dump());
  return log;
}

TEST(SimulatedAdNetworkModes, InlineWithoutAThreadGivesTheSameEventsFramesAndTraceAsLockstep) {
  const auto lockstep = SessionLog(SimulatedAdNetwork::Mode::Lockstep);
  const auto count = [&](const std::string& what) {
    return std::count_if(lockstep.begin(), lockstep.end(),
                         [&](const std::string& line) { return line.find(what) != std::string::npos; });
  };
  // The session reaches every kind of outcome, so the comparison covers them.
  EXPECT_GT(count(" loaded 1"), 1);
  EXPECT_GT(count(" failed "), 0);
  EXPECT_GT(count(" reward"), 0);
  EXPECT_GT(count(" closed"), 1);
  EXPECT_GT(count("trace "), 10);
  // Compares the whole log, so the order, the frame of each event and each trace record must all
  // match.
  EXPECT_EQ(SessionLog(SimulatedAdNetwork::Mode::Inline), lockstep);
}

TEST(SimulatedAdNetworkModes, InlineEventsArriveOnThePumpingThreadBeforePumpReturns) {
  SimulatedAdNetwork net(Settings(), 3, SimulatedAdNetwork::Mode::Inline);
  auto ad = net.CreateInterstitial();
  AdEventJournal journal;
  journal.Watch(*ad);
  ad->Load("unit");
  // No wait follows the pumps here, because the events are delivered inside Pump itself.
  net.Pump(0.4);
  EXPECT_THAT(journal.Take(), IsEmpty());
  net.Pump(0.5);
  EXPECT_THAT(journal.Threads(), ElementsAre(std::this_thread::get_id()));
  EXPECT_THAT(journal.Take(), ElementsAre("loaded"));
  ad->Show();
  net.Pump(0.6);
  // Each also holds for an empty list, so the check after it is what proves that events arrived.
  // Threads must again be read before Take clears it.
  EXPECT_THAT(journal.Threads(), ::testing::Each(std::this_thread::get_id()));
  EXPECT_THAT(journal.Take(), ElementsAre("opening", "impression", "paid"));
}

TEST(SimulatedAdNetworkLifetime, AdsOutlivingTheNetworkAreInert) {
  // The ad and the journal sit outside the block so that they outlive the network.
  std::shared_ptr<engine::RewardedAd> ad;
  AdEventJournal journal;
  {
    SimulatedAdNetwork net(Settings(), 3, SimulatedAdNetwork::Mode::Lockstep);
    ad = net.CreateRewarded();
    journal.Watch(*ad);
    ad->Load("unit");  // still in flight when the network goes
  }
  // With the network gone, calls on the ad do nothing and report nothing, not even a failure. The
  // load that was in flight is dropped as well, so the journal stays empty.
  ad->Load("unit");
  ad->Show(nullptr);
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_FALSE(ad->IsLoaded());
  ad->Destroy();
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST(SimulatedAdNetworkWorld, AttachedItRunsWithTheWorldsFramesAndRecordsIntoItsTrace) {
  engine::World world;
  world.GetTrace().SetCapture(true);
  // The world takes ownership, and the reference stays usable while the world keeps the network
  // installed. After Attach the test calls neither Pump nor SetTrace: the world's frames and its
  // trace serve instead.
  auto& net = world.Install(std::make_unique<SimulatedAdNetwork>(Settings(), 5, SimulatedAdNetwork::Mode::Lockstep));
  net.Attach(world);
  auto ad = net.CreateInterstitial();
  AdEventJournal journal;
  journal.Watch(*ad);
  ad->Load("unit");
  world.SetTimeScale(0.0f);  // the network keeps real time
  // The load is due after 0.5 seconds, which is frame 30 at 60 frames a second. Checking after 29
  // and then 31 frames leaves a frame on either side, so rounding in the summed frame times cannot
  // change the result.
  world.RunFrames(29);
  EXPECT_THAT(journal.Take(), IsEmpty());
  world.RunFrames(2);
  EXPECT_THAT(journal.Take(), ElementsAre("loaded"));
  const auto records = world.GetTrace().OfKind("ad");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["event"], "load");
  EXPECT_EQ(records[1]["adType"], "interstitial");
}

}  // namespace
