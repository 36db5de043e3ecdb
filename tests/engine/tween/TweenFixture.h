#pragma once
// A world with the tween service and one object, stepped in frames whose length is exact in
// binary, so that tween values at given times can be compared exactly.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/WorldFixture.h"

namespace tweentest {

class TweenFixture : public testing_support::WorldFixture {
 protected:
  static constexpr float kStep = 0.125f;

  TweenFixture() : tweens(world.Install(std::make_unique<engine::Tweens>(world))), obj(world.CreateObject("obj")) {}

  /// Advances whole frames of kStep seconds of real time.
  void Advance(double seconds) { world.RunFrames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

  engine::Tweens& tweens;
  engine::Object& obj;
};

}  // namespace tweentest
