#pragma once
// A world with in-memory preferences, recording analytics and a captured log and trace,
// for tests that build a tiny scene and run it for a while.
#include <memory>

#include <gtest/gtest.h>

#include "engine/analytics/Analytics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "tests/support/BoundedWait.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() {
    auto analytics = std::make_unique<engine::RecordingAnalytics>();
    analytics_ = analytics.get();
    world.SetAnalytics(std::move(analytics));
    world.GetLog().SetCapture(true);
    world.GetTrace().SetCapture(true);
  }

  /// Runs frames of 1/60 s until the game clock has advanced by the given seconds.
  void Simulate(double seconds) { world.RunFor(seconds); }
  void Frames(int n) { world.RunFrames(n); }
  /// Frames until `done` holds, at most `maxSeconds` of game time (see StepUntil).
  ::testing::AssertionResult RunUntil(const std::function<bool()>& done, double maxSeconds, const std::string& what,
                                      const std::function<void()>& eachFrame = {}) {
    return StepUntil(world, done, maxSeconds, what, eachFrame);
  }
  engine::RecordingAnalytics& Analytics() { return *analytics_; }
  engine::PreferenceStore& Prefs() { return world.Prefs(); }
  engine::Log& Log() { return world.GetLog(); }

  engine::World world;

 private:
  engine::RecordingAnalytics* analytics_ = nullptr;
};

}  // namespace testing_support
