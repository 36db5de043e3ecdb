/*
 * Loads scenes holding a component that starts a social SDK, and checks the calls a recording
 * double counted, the log lines and the game clock. The fixture installs the double before a scene
 * is loaded; the tests then play the SDK's part by calling CompleteInit or RaiseHide on it. The
 * last test builds its own world with no SDK installed.
 */
#include "services/sdk/SocialSdkInitializer.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/services/social/CodelessUiLogger.h"
#include "engine/services/social/RecordingSocialSdk.h"
#include "tests/support/WorldFixture.h"

namespace {

class SocialSdkInitializerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The raw pointer is taken before the move, because Install takes over the unique_ptr and the
    // tests still need to drive the double.
    auto s = std::make_unique<engine::RecordingSocialSdk>();
    sdk = s.get();
    world.Install<engine::SocialSdk>(std::move(s));
    // The builder runs on each load of "First", so a second load adds another component and
    // overwrites `initializer`.
    world.RegisterScene("First", [this](engine::World& w) {
      initializer = &w.CreateObject("SocialSdk").AddComponent<SocialSdkInitializer>();
      return engine::Status::Ok();
    });
    world.RegisterScene("Empty", [](engine::World&) { return engine::Status::Ok(); });
  }

  engine::RecordingSocialSdk* sdk = nullptr;
  SocialSdkInitializer* initializer = nullptr;
};

TEST_F(SocialSdkInitializerTest, StartsTheSdkOnceAndReportsActivationWhenInitComplete) {
  ASSERT_TRUE(world.LoadSceneNow("First").ok());
  EXPECT_TRUE(Log().Contains("Starting Init"));
  EXPECT_EQ(sdk->InitCount(), 1);
  EXPECT_EQ(sdk->ActivationCount(), 0) << "not before the SDK says it is ready";
  ASSERT_TRUE(sdk->CompleteInit());
  EXPECT_EQ(sdk->ActivationCount(), 1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Info, "initialized"), 1);
}

TEST_F(SocialSdkInitializerTest, AnAlreadyInitialisedSdkIsOnlyToldOfTheActivation) {
  // Set before the load, since the component looks at this state while starting up.
  sdk->SetInitialized(true);
  ASSERT_TRUE(world.LoadSceneNow("First").ok());
  EXPECT_EQ(sdk->InitCount(), 0);
  EXPECT_EQ(sdk->ActivationCount(), 1);
  EXPECT_TRUE(Log().Contains("App Activated"));
  EXPECT_FALSE(Log().Contains("Starting Init"));
}

TEST_F(SocialSdkInitializerTest, SurvivesSceneLoadsAndALaterCopyOnlyReportsActivation) {
  ASSERT_TRUE(world.LoadSceneNow("First").ok());
  sdk->CompleteInit();
  // Kept aside because the second load of "First" points `initializer` at the new copy.
  SocialSdkInitializer* first = initializer;
  ASSERT_TRUE(world.LoadSceneNow("Empty").ok());
  EXPECT_EQ(world.FindFirst<SocialSdkInitializer>(), first);
  ASSERT_TRUE(world.LoadSceneNow("First").ok());
  EXPECT_EQ(world.FindAll<SocialSdkInitializer>().size(), 2u) << "nothing removes duplicates";
  EXPECT_EQ(sdk->InitCount(), 1);
  // One activation came from CompleteInit, the other from the second copy, which found the SDK
  // already initialised.
  EXPECT_EQ(sdk->ActivationCount(), 2);
}

TEST_F(SocialSdkInitializerTest, RemovesEveryAutomaticInterfaceLogger) {
  world.RegisterScene("WithLoggers", [](engine::World& w) {
    w.CreateObject("Logger").AddComponent<engine::CodelessUiLogger>();
    auto& hidden = w.CreateObject("HiddenLogger");
    hidden.AddComponent<engine::CodelessUiLogger>();
    // An inactive logger must go too, so the search below includes inactive objects; a default
    // search could miss a survivor.
    hidden.SetActive(false);
    w.CreateObject("SocialSdk").AddComponent<SocialSdkInitializer>();
    return engine::Status::Ok();
  });
  ASSERT_TRUE(world.LoadSceneNow("WithLoggers").ok());
  EXPECT_TRUE(world.FindAll<engine::CodelessUiLogger>(/*includeInactive=*/true).empty());
}

TEST_F(SocialSdkInitializerTest, TheHideCallbackStopsTheGameClockUntilTheGameIsShownAgain) {
  ASSERT_TRUE(world.LoadSceneNow("First").ok());
  sdk->CompleteInit();
  Simulate(0.5);
  sdk->RaiseHide(false);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 0.0f);
  EXPECT_TRUE(Log().Contains("OnHideGame False"));
  const double stopped = world.GetTime().time;
  Frames(30);
  EXPECT_DOUBLE_EQ(world.GetTime().time, stopped);
  sdk->RaiseHide(true);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  EXPECT_TRUE(Log().Contains("OnHideGame True"));
  Frames(30);
  // The 30 frames add 0.5 s, so the clock resumes from where it stopped and does not catch up on
  // the hidden time.
  EXPECT_NEAR(world.GetTime().time - stopped, 0.5, 1e-6);
}

TEST_F(SocialSdkInitializerTest, AHideCallbackAfterTheStarterIsGoneDoesNothing) {
  ASSERT_TRUE(world.LoadSceneNow("First").ok());
  world.Destroy(initializer->GetObject());
  Frames(1);
  sdk->RaiseHide(false);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  // True means the init was still pending, so its completion really arrives with the component
  // gone, and no activation follows.
  EXPECT_TRUE(sdk->CompleteInit());
  EXPECT_EQ(sdk->ActivationCount(), 0);
}

// A plain TEST, because the fixture's SetUp would install an SDK.
TEST(SocialSdkInitializerWithoutSdk, WarnsAndStillSurvivesSceneLoads) {
  engine::World world;
  world.RegisterScene("Next", [](engine::World&) { return engine::Status::Ok(); });
  world.Build([&] { world.CreateObject("SocialSdk").AddComponent<SocialSdkInitializer>(); });
  EXPECT_EQ(world.GetLog().Count(engine::LogLevel::Warning, "no social SDK"), 1);
  ASSERT_TRUE(world.LoadSceneNow("Next").ok());
  EXPECT_NE(world.FindFirst<SocialSdkInitializer>(), nullptr);
}

}  // namespace
