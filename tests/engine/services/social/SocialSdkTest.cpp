// The social SDK: initialisation, activation and the hide callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/social/DesktopSocialSdk.h"
#include "engine/services/social/RecordingSocialSdk.h"
#include "engine/trace/Trace.h"

namespace {

// Checks the start-up and hide callbacks of the social SDK. The desktop version finishes
// initialising inside Init, while the recording version waits for CompleteInit, so game code can
// be tested in the state between. RaiseHide passes its flag to the second callback given to Init,
// and an attached Trace records the calls in order.
TEST(DesktopSocialSdk, InitialisesInsideInitAndRaisesTheHideCallbackOnRequest) {
  engine::DesktopSocialSdk sdk;
  engine::Trace trace;
  trace.SetCapture(true);
  sdk.SetTrace(&trace);
  EXPECT_FALSE(sdk.IsInitialized());
  bool initialisedInCallback = false;
  std::vector<bool> shown;
  sdk.Init([&] { initialisedInCallback = sdk.IsInitialized(); },
           [&](bool isGameShown) { shown.push_back(isGameShown); });
  // The SDK must already report itself as initialised when the callback runs, because game code
  // may start using it there.
  EXPECT_TRUE(initialisedInCallback);
  sdk.ActivateApp();
  EXPECT_EQ(sdk.ActivationCount(), 1);
  sdk.RaiseHide(false);
  sdk.RaiseHide(true);
  EXPECT_THAT(shown, ::testing::ElementsAre(false, true));
  std::vector<std::string> events;
  for (const auto& r : trace.OfKind("social")) events.push_back(r["event"]);
  // The flag chooses the event name: false gives "game_hidden" and true gives "game_shown".
  EXPECT_THAT(events, ::testing::ElementsAre("init", "activate_app", "game_hidden", "game_shown"));
}

TEST(DesktopSocialSdk, EmptyCallbacksAreAllowed) {
  engine::DesktopSocialSdk sdk;
  sdk.Init(nullptr, nullptr);
  // With no callback stored, raising the event must simply do nothing for the listener.
  sdk.RaiseHide(false);
  EXPECT_TRUE(sdk.IsInitialized());
}

TEST(RecordingSocialSdk, InitialisationWaitsForTheTest) {
  engine::RecordingSocialSdk sdk;
  int inits = 0;
  sdk.Init([&] { ++inits; }, nullptr);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(sdk.InitCount(), 1);
  ASSERT_TRUE(sdk.CompleteInit());
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(inits, 1);
  // The second completion returns false and does not run the init callback again.
  EXPECT_FALSE(sdk.CompleteInit());
  EXPECT_EQ(inits, 1);
}

}  // namespace
