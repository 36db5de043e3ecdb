/*
 * Plays the fortune wheel through its buttons in the real level scene and checks spins, prizes and
 * stored counters. A typical test loads the scene, opens the wheel, presses SpinButton and runs
 * frames until the wheel stops. Starting counters are stored before Load, because loading already
 * acts on them, for example on an interrupted spin. Results are read from the preferences, labels,
 * log and trace; fill=0 keeps ads from being ready, so that spins come from the counters alone.
 */
#include "meta/wheel/FortuneWheel.h"

#include <gtest/gtest.h>

#include "meta/currency/CurrencySystem.h"
#include "meta/wheel/DailySpin.h"
#include "meta/wheel/FortuneWheelIndicator.h"
#include "meta/wheel/FortuneWheelItem.h"
#include "tests/meta/wheel/WheelSceneFixture.h"

namespace {

class FortuneWheelTest : public testing_support::WheelSceneFixture {
 protected:
  std::vector<nlohmann::json> Money(const char* currency) {
    std::vector<nlohmann::json> out;
    for (const auto& r : world.GetTrace().OfKind("money"))
      if (r["currency"] == currency) out.push_back(r);
    return out;
  }
};

TEST(FortuneWheelTitle, AmountsFromAHundredShowAsThousands) {
  struct Case {
    int amount;
    const char* shown;
  };
  // From 100 on the amount is divided by 1000 and rounded half up to one decimal: 149 gives 0.1K,
  // 150 gives 0.2K. Simply printing 0.15 as a double with one decimal gives 0.1, because its
  // binary value lies just below the half.
  for (const Case& c : {Case{99, "99"}, Case{100, "0.1K"}, Case{149, "0.1K"}, Case{150, "0.2K"}, Case{1050, "1.1K"},
                        Case{2500, "2.5K"}})
    EXPECT_EQ(FortuneWheel::WinTitle(c.amount), c.shown) << c.amount;
}

TEST_F(FortuneWheelTest, AFreshInstallOpensWithTheDailySpinAndSpinsItFirst) {
  Load("fill=0");
  FortuneWheel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Text("SpinCountText"), "1");
  EXPECT_TRUE(Shown("SpinsCountTitle")) << "no ad ready: the counter stays";
  EXPECT_FALSE(Shown("AddSpinsTitle"));
  ASSERT_TRUE(Press("SpinButton"));
  // The spin is taken when it starts, not when it ends, and spinInProgress stays stored as 1 while
  // the wheel turns. The next start reads that flag to see whether a spin was cut off.
  EXPECT_EQ(Stored("dailySpinCount"), 0);
  EXPECT_EQ(Stored("wheelSpinCount"), 0);
  EXPECT_EQ(Text("SpinCountText"), "0");
  EXPECT_EQ(Stored("spinInProgress"), 1);
  Press("SpinButton");  // during the spin: nothing
  EXPECT_EQ(Stored("wheelSpinCount"), 0);
  SpinToTheEnd(*wheel);
  EXPECT_EQ(Stored("spinInProgress"), 0);
  EXPECT_EQ(Analytics().CountDesign("FortuneWheel_Spin"), 1);
}

TEST_F(FortuneWheelTest, TheDailySpinGoesFirstThenTheBoughtOnes) {
  Prefs().SetInt("VimmoHolewheelSpinCount", 2);
  Load("fill=0");
  FortuneWheel* wheel = OpenWheel();
  const std::vector<std::pair<int, int>> expected = {{0, 2}, {0, 1}, {0, 0}};  // daily, bought
  for (auto [daily, bought] : expected) {
    ASSERT_TRUE(Press("SpinButton"));
    EXPECT_EQ(Stored("dailySpinCount"), daily);
    EXPECT_EQ(Stored("wheelSpinCount"), bought);
    SpinToTheEnd(*wheel);
  }
  // Passes if the button refuses the click or takes it without starting the wheel.
  EXPECT_FALSE(Press("SpinButton") && wheel->IsSpinning) << "no spin left";
}

// The prize is never chosen: it is the segment whose slice lies under the pointer when the
// wheel stops, and the fly-in pays exactly that.
class FortuneWheelSeedTest : public FortuneWheelTest, public ::testing::WithParamInterface<unsigned long long> {};

TEST_P(FortuneWheelSeedTest, ThePrizeIsTheSegmentUnderThePointerAtTheStop) {
  Prefs().SetInt("VimmoHolewheelSpinCount", 1);
  Load("fill=0", GetParam());
  FortuneWheel* wheel = OpenWheel();
  std::vector<int> passed;
  auto* indicator = world.FindFirst<FortuneWheelIndicator>();
  // The number after WheelSegment in the object's name is the segment's index, and passed keeps
  // the order in which segments reached the pointer.
  indicator->OnTriggerEnterEvent.Add([&](FortuneWheelItem& item) {
    passed.push_back(std::stoi(item.GetObject().Name().substr(std::string("WheelSegment").size())));
  });
  FortuneWheelItem* prize = nullptr;
  wheel->OnSpinFinishedEvent.Add([&](FortuneWheelItem* item) { prize = item; });
  const float coinsBefore = Taloro::CurrencySystem::CurrencySystem::Current->GetCurrentAmount();
  const float gemsBefore = Taloro::CurrencySystem::CurrencySystem::Current->GetPremiumCurrencyCurrentAmount();
  ASSERT_TRUE(Press("SpinButton"));
  // A slow frame now and then (a hitch, a time-scale change) must not skip a segment.
  for (int i = 0; i < 2000 && wheel->IsSpinning; ++i) world.Step(i % 37 == 36 ? 0.4f : 1.0f / 60.0f);
  ASSERT_FALSE(wheel->IsSpinning);
  ASSERT_NE(prize, nullptr);
  // The pointer sits at the top; slice i covers 24 i .. 24 (i + 1) degrees clockwise on the disc.
  const float underPointer = std::fmod(DiscAngle(), 360.0f) / 24.0f;
  const int slice = static_cast<int>(std::floor(underPointer)) % 15;
  const int prizeIndex = std::stoi(prize->GetObject().Name().substr(std::string("WheelSegment").size()));
  const float into = underPointer - std::floor(underPointer);
  // Right at a border the pointer's trigger may already touch the next slice.
  const bool atBorder = into < 0.05f || into > 0.95f;
  // Adding 14 modulo 15 steps back by one without a negative number, so slice 0 has 14 as its
  // neighbour. The border zone of 0.05 of a slice is 1.2 degrees wide on each side.
  EXPECT_TRUE(prizeIndex == slice || (atBorder && (prizeIndex == (slice + 1) % 15 || prizeIndex == (slice + 14) % 15)))
      << "seed " << GetParam() << ": prize " << prizeIndex << ", slice " << slice << " (" << into << " into it)";
  EXPECT_EQ(passed.back(), prizeIndex);
  // The indexes fall by one per segment, and 0 is followed by 14. A slow frame of 0.4 s may cover
  // several slices, and a gap here would mean that some never reached the indicator.
  for (std::size_t i = 1; i < passed.size(); ++i)
    EXPECT_EQ(passed[i], (passed[i - 1] + 14) % 15) << "segment " << i << " of " << passed.size() << " skipped one";
  EXPECT_GE(passed.size(), 15u) << "a spin turns more than once";
  Frames(2);
  const auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
  const float paid = static_cast<float>(prize->Amount);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), coinsBefore + (prize->IsRegularCurrency ? paid : 0.0f));
  EXPECT_FLOAT_EQ(currency->GetPremiumCurrencyCurrentAmount(), gemsBefore + (prize->IsRegularCurrency ? 0.0f : paid));
  const auto prizes = world.GetTrace().OfKind("wheel");
  ASSERT_FALSE(prizes.empty());
  EXPECT_EQ(prizes.back()["event"], "prize");
  EXPECT_EQ(prizes.back()["amount"], prize->Amount);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FortuneWheelSeedTest, ::testing::Values(1ULL, 2ULL, 3ULL, 7ULL, 11ULL, 42ULL));

TEST_F(FortuneWheelTest, OpeningClosingAndReopeningThenOneSpinTakesOneSpinAndPaysOnce) {
  Prefs().SetInt("VimmoHolewheelSpinCount", 2);
  Load("fill=0");
  OpenWheel();
  EXPECT_TRUE(Press("WheelButton") == false || world.FindAll<FortuneWheel>().size() == 1u) << "one wheel at a time";
  EXPECT_EQ(world.FindAll<FortuneWheel>().size(), 1u);
  ASSERT_TRUE(Press("WheelCloseButton"));
  Frames(1);
  FortuneWheel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  // Both currencies are counted because the prize may be in either one. A single new entry shows
  // that opening the wheel twice did not make it pay twice.
  const std::size_t paidBefore = Money("coins").size() + Money("premium").size();
  ASSERT_TRUE(Press("SpinButton"));
  EXPECT_FALSE(Press("WheelCloseButton") && world.FindAll<FortuneWheel>().empty()) << "no closing mid-spin";
  SpinToTheEnd(*wheel);
  Frames(2);
  EXPECT_EQ(Money("coins").size() + Money("premium").size(), paidBefore + 1);
  EXPECT_EQ(Stored("dailySpinCount") + Stored("wheelSpinCount"), 2);
  EXPECT_EQ(Analytics().CountDesign("FortuneWheel_Opened"), 2);
}

TEST_F(FortuneWheelTest, ASpinThatPassesNoSegmentPaysNothingAndSaysSo) {
  Load("fill=0");
  FortuneWheel* wheel = OpenWheel();
  // With the trigger off no segment can enter it, so the wheel stops without a prize. The flag
  // must still return to 0, or the next start would give back a finished spin.
  world.FindObject("WheelPointerTrigger")->SetActive(false);
  const std::size_t before = world.GetTrace().OfKind("money").size();
  ASSERT_TRUE(Press("SpinButton"));
  SpinToTheEnd(*wheel);
  EXPECT_EQ(world.GetTrace().OfKind("money").size(), before);
  EXPECT_TRUE(Log().Contains("no prize"));
  EXPECT_EQ(Stored("spinInProgress"), 0);
}

TEST_F(FortuneWheelTest, TheTitlesFollowTheSpinsAndTheReadyAd) {
  Load("");  // ads fill
  FortuneWheel* wheel = OpenWheel();
  EXPECT_TRUE(Shown("SpinsCountTitle")) << "one daily spin";
  // This spin brings the count to 0, and with an ad ready the title changes at once instead of
  // after the stop.
  ASSERT_TRUE(Press("SpinButton"));
  EXPECT_TRUE(Shown("AddSpinsTitle")) << "the last spin with an ad ready";
  EXPECT_FALSE(Shown("SpinsCountTitle"));
  SpinToTheEnd(*wheel);
  ASSERT_TRUE(Press("WheelAdButton"));
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Fortune_Wheel"), 1);
  Simulate(8.0);  // the ad plays and rewards
  EXPECT_EQ(Stored("wheelSpinCount"), 3);
  EXPECT_TRUE(Shown("SpinsCountTitle"));
  EXPECT_EQ(Text("SpinCountText"), "3");
  Press("WheelAdButton");  // spins left: nothing
  EXPECT_EQ(Analytics().CountDesign("Rewarded_Fortune_Wheel"), 1);
}

TEST_F(FortuneWheelTest, TheAdsSpinsArriveEvenWhenTheWheelWasClosed) {
  Load("");
  FortuneWheel* wheel = OpenWheel();
  ASSERT_TRUE(Press("SpinButton"));
  SpinToTheEnd(*wheel);
  ASSERT_TRUE(Press("WheelAdButton"));
  // The wheel is closed before the reward arrives, so the spins have to reach the stored counter
  // without it. The reopened wheel shows 3 because the daily spin is already used.
  ASSERT_TRUE(Press("WheelCloseButton"));
  Simulate(8.0);
  EXPECT_EQ(world.FindFirst<FortuneWheel>(), nullptr);
  EXPECT_EQ(Stored("wheelSpinCount"), 3);
  OpenWheel();
  EXPECT_EQ(Text("SpinCountText"), "3");
}

TEST_F(FortuneWheelTest, OneGemBuysOneSpin) {
  Prefs().SetFloat("VimmoHole-premcrncy", 1.0f);
  Load("fill=0");
  OpenWheel();
  ASSERT_TRUE(Press("WheelPremiumButton"));
  EXPECT_FLOAT_EQ(Prefs().GetFloat("VimmoHole-premcrncy"), 0.0f);
  EXPECT_EQ(Stored("wheelSpinCount"), 1);
  // The click itself is accepted, but without a gem it buys nothing. The label then shows 2: the
  // unused daily spin plus the one bought.
  ASSERT_TRUE(Press("WheelPremiumButton"));  // no gem left
  EXPECT_EQ(Stored("wheelSpinCount"), 1);
  EXPECT_EQ(Text("SpinCountText"), "2");
}

TEST_F(FortuneWheelTest, ASpinCutOffByClosingTheGameIsGivenBackAtTheNextStart) {
  // This is the state left when the game closes mid-spin. Loading adds the lost spin to the bought
  // ones, 4 + 1 = 5, and clears the flag so that the following start does not add another.
  Prefs().SetInt("VimmoHolespinInProgress", 1);
  Prefs().SetInt("VimmoHolewheelSpinCount", 4);
  Load("fill=0");
  EXPECT_EQ(Stored("wheelSpinCount"), 5);
  EXPECT_EQ(Stored("spinInProgress"), 0);
  EXPECT_TRUE(Log().Contains("given back"));
}

// The daily spin: granted once a day on the set clock, never piling up, and a grant stamped
// in the future (a clock set ahead, then corrected) restarts the day from now.
TEST_F(FortuneWheelTest, TheDailySpinComesBackAfterADayOfUtcTime) {
  Load("fill=0");
  EXPECT_EQ(Stored("dailySpinCount"), 1);
  EXPECT_EQ(Prefs().GetString("VimmoHolelastDailySpinTime"), std::to_string(startTime));
  EXPECT_EQ(world.GetTrace().OfKind("wheel").front()["event"], "daily_spin");
  FortuneWheel* wheel = OpenWheel();
  ASSERT_TRUE(Press("SpinButton"));
  SpinToTheEnd(*wheel);
  ASSERT_TRUE(Press("WheelCloseButton"));
  Frames(1);

  // Opening the wheel is enough to have the clock checked. One second short of a day grants
  // nothing, exactly a day does, and two more days with the spin unused still leave 1.
  clock->now = startTime + DailySpin::kSecondsPerDay - 1;
  OpenWheel();
  EXPECT_EQ(Text("SpinCountText"), "0") << "a second short of a day";
  ASSERT_TRUE(Press("WheelCloseButton"));
  Frames(1);
  clock->now = startTime + DailySpin::kSecondsPerDay;
  OpenWheel();
  EXPECT_EQ(Text("SpinCountText"), "1");
  ASSERT_TRUE(Press("WheelCloseButton"));
  Frames(1);
  clock->now = startTime + 3 * DailySpin::kSecondsPerDay;
  OpenWheel();
  EXPECT_EQ(Text("SpinCountText"), "1") << "an unused daily spin does not pile up";
  ASSERT_TRUE(Press("WheelCloseButton"));
  Frames(1);

  // The stamp lies five days ahead. Kept as it is, the next spin would be six days away; stamping
  // the current time makes it one day. The counter is set to 0 first, so a spin granted by mistake
  // would show as 1.
  Prefs().SetString("VimmoHolelastDailySpinTime", std::to_string(clock->now + 5 * DailySpin::kSecondsPerDay));
  Prefs().SetInt("VimmoHoledailySpinCount", 0);
  OpenWheel();
  EXPECT_EQ(Text("SpinCountText"), "0");
  EXPECT_EQ(Prefs().GetString("VimmoHolelastDailySpinTime"), std::to_string(clock->now));
  // This key has no game prefix, so Stored cannot read it.
  EXPECT_EQ(Prefs().GetInt("initialSpinCheck"), 1);
}

}  // namespace
