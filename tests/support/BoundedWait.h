#pragma once
// Waiting in a test for something the game does over frames, with a bound: a wait that never
// ends fails with what it waited for instead of hanging until the test timeout.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace testing_support {

/// Steps frames of 1/60 s until `done` holds, for at most `maxSeconds` worth of frames
/// (counted in frames: a paused game clock does not stretch the bound). `beforeFrame` runs
/// before each step (a script or an autoplay acting), `afterFrame` after.
inline ::testing::AssertionResult StepUntil(engine::World& world, const std::function<bool()>& done, double maxSeconds,
                                            const std::string& what, const std::function<void()>& beforeFrame = {},
                                            const std::function<void()>& afterFrame = {}) {
  const auto maxFrames = static_cast<long long>(maxSeconds * 60.0) + 1;
  for (long long frame = 0; !done(); ++frame) {
    if (frame >= maxFrames)
      return ::testing::AssertionFailure()
             << "still waiting for " << what << " after " << maxFrames << " frames (" << maxSeconds << " s)";
    if (beforeFrame) beforeFrame();
    world.Step(1.0f / 60.0f);
    if (afterFrame) afterFrame();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
