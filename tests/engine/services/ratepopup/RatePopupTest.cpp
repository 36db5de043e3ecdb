// The rate popup: display conditions, the postponed flag, one answer per popup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/ratepopup/DialogRatePopup.h"
#include "engine/services/ratepopup/RecordingRatePopup.h"
#include "engine/trace/Trace.h"

namespace {

using engine::DialogRatePopup;
using engine::RatePopupResult;

// Covers when the rate popup may show and how its single answer travels back. CountCustomEvent
// raises a counter that ShouldShow compares with a threshold; Show opens a dialog and keeps the
// callback; Answer, or Update when an automatic answer is set, closes the dialog and calls it. A
// popup that is already open refuses a second Show. RecordingRatePopup gives tests the same calls
// with conditions set by hand.
TEST(DialogRatePopup, MayShowOnceEnoughCustomEventsWereCounted) {
  DialogRatePopup popup(DialogRatePopup::Options{3, std::nullopt, {}});
  popup.CountCustomEvent();
  popup.CountCustomEvent();
  EXPECT_FALSE(popup.ShouldShow());
  popup.CountCustomEvent();
  EXPECT_TRUE(popup.ShouldShow());
  EXPECT_EQ(popup.CustomEventCount(), 3);
}

TEST(DialogRatePopup, TheFrontEndAnswersThePendingDialogOnce) {
  DialogRatePopup popup(DialogRatePopup::Options{0, std::nullopt, {"Like it?", "Rate us", "Rate", "Later", "Never"}});
  engine::Trace trace;
  trace.SetCapture(true);
  popup.SetTrace(&trace);
  EXPECT_EQ(popup.PendingDialog(), nullptr);
  std::vector<RatePopupResult> answers;
  ASSERT_TRUE(popup.Show([&](RatePopupResult r) { answers.push_back(r); }));
  ASSERT_NE(popup.PendingDialog(), nullptr);
  EXPECT_EQ(popup.PendingDialog()->title, "Like it?");
  EXPECT_EQ(popup.PendingDialog()->neverLabel, "Never");
  // The threshold of 0 is already met, so it is the open dialog that makes this false.
  EXPECT_FALSE(popup.ShouldShow());
  // This callback would add Rated, so the single Never found further down also proves that it was
  // not kept.
  EXPECT_FALSE(popup.Show([&](RatePopupResult) { answers.push_back(RatePopupResult::Rated); }));

  popup.Update();  // no automatic answer set: the dialog waits for the player
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(popup.Answer(RatePopupResult::Never));
  // The first answer closed the dialog, so a second one finds nothing to answer and returns false.
  EXPECT_FALSE(popup.Answer(RatePopupResult::Rated));
  EXPECT_THAT(answers, ::testing::ElementsAre(RatePopupResult::Never));
  EXPECT_EQ(popup.PendingDialog(), nullptr);
  const auto records = trace.OfKind("rate_popup");
  // One record for the show and one for the answer: the refused Show and the refused Answer leave
  // none.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["result"], "never");
}

TEST(DialogRatePopup, HeadlessPolicyAnswersOnTheNextUpdate) {
  for (auto policy : {RatePopupResult::Rated, RatePopupResult::NotNow, RatePopupResult::Never}) {
    DialogRatePopup popup(DialogRatePopup::Options{0, policy, {}});
    std::optional<RatePopupResult> answer;
    popup.Show([&](RatePopupResult r) { answer = r; });
    // Even with an automatic answer, the callback does not run inside Show. Callers can finish
    // their own setup before the result arrives.
    EXPECT_FALSE(answer.has_value());
    popup.Update();
    EXPECT_EQ(answer, policy);
    EXPECT_FALSE(popup.IsOpen());
  }
}

TEST(DialogRatePopup, ACallbackMayOpenThePopupAgain) {
  DialogRatePopup popup(DialogRatePopup::Options{0, std::nullopt, {}});
  int answers = 0;
  // A named std::function lets the lambda refer to itself. It is captured by reference, so it must
  // live as long as the popup may call it.
  std::function<void(RatePopupResult)> again = [&](RatePopupResult) {
    ++answers;
    if (answers == 1) {
      // This succeeds only if the popup counts as closed before the callback runs, and the new
      // dialog must not be wiped once the callback returns.
      EXPECT_TRUE(popup.Show(again));
    }
  };
  popup.Show(again);
  // The first answer opens the popup again from inside the callback; the second answer brings the
  // count to 2 and opens nothing.
  popup.Answer(RatePopupResult::NotNow);
  EXPECT_TRUE(popup.IsOpen());
  popup.Answer(RatePopupResult::NotNow);
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(popup.IsOpen());
}

TEST(RatePopup, PostponedFlagLastsInMemoryOnly) {
  engine::RecordingRatePopup popup;
  EXPECT_FALSE(popup.IsPostponed());
  popup.SetPostponed(true);
  EXPECT_TRUE(popup.IsPostponed());
  // A second object stands for the next run and starts without the flag.
  engine::RecordingRatePopup nextRun;
  EXPECT_FALSE(nextRun.IsPostponed());
}

TEST(RecordingRatePopup, CountsShowsAndTakesTheTestsAnswer) {
  engine::RecordingRatePopup popup;
  popup.SetConditionsMet(false);
  EXPECT_FALSE(popup.ShouldShow());
  popup.SetConditionsMet(true);
  std::optional<RatePopupResult> answer;
  popup.Show([&](RatePopupResult r) { answer = r; });
  EXPECT_EQ(popup.ShowCount(), 1);
  EXPECT_TRUE(popup.Answer(RatePopupResult::Rated));
  EXPECT_EQ(answer, RatePopupResult::Rated);
  // The numeric values are fixed here, so reordering the enum would fail this test.
  EXPECT_EQ(static_cast<int>(RatePopupResult::Rated), 0);
  EXPECT_EQ(static_cast<int>(RatePopupResult::NotNow), 1);
  EXPECT_EQ(static_cast<int>(RatePopupResult::Never), 2);
}

}  // namespace
