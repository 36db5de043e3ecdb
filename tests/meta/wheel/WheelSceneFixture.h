#pragma once
// The real level scene with the run's services and a wall clock the test sets, for driving
// the fortune wheel through its buttons.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/session/ServiceSetup.h"
#include "engine/scene/Transform.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Widgets.h"
#include "flow/level/GameController.h"
#include "meta/wheel/FortuneWheel.h"
#include "scenes/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class TestClock final : public engine::WallClock {
 public:
  std::int64_t UtcSeconds() const override { return now; }
  std::int64_t now = 1'798'106'400;  // 2026-12-24T10:00:00Z
};

class WheelSceneFixture : public WorldFixture {
 protected:
  static constexpr const char* kGame = "VimmoHole";

  /// Installs the services (`ads` steers the simulated network), then loads the entry scene
  /// and `scene` with this seed.
  void Load(const std::string& ads = "", unsigned long long seed = 1, const std::string& scene = "Level1") {
    app::Options options;
    options.headless = true;
    options.ads = ads;
    const std::string dataDir =
        ::testing::TempDir() + "vimmo-wheel-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
    clock = &static_cast<TestClock&>(world.Install<engine::WallClock>(std::make_unique<TestClock>()));
    clock->now = startTime;
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    world.Rng().Seed(seed);
    ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
    ASSERT_TRUE(world.LoadSceneNow(scene).ok());
    Simulate(1.0);  // the ads load
    controller = world.FindFirst<GameController>();
  }
  engine::Button* Named(const std::string& name) {
    for (auto* b : world.FindAll<engine::Button>())
      if (b->GetObject().Name() == name) return b;
    return nullptr;
  }
  bool Press(const std::string& name) {
    engine::Button* b = Named(name);
    return b && b->Click();
  }
  FortuneWheel* OpenWheel() {
    EXPECT_TRUE(Press("WheelButton"));
    Frames(1);
    return world.FindFirst<FortuneWheel>();
  }
  /// Runs until the wheel stops (at most 10 s of game time).
  void SpinToTheEnd(FortuneWheel& wheel) {
    for (int i = 0; i < 600 && wheel.IsSpinning; ++i) Frames(1);
    ASSERT_FALSE(wheel.IsSpinning);
  }
  std::string Text(const std::string& object) {
    engine::Object* o = world.FindObject(object);
    return o ? o->GetComponent<engine::Label>()->Text() : "<missing>";
  }
  bool Shown(const std::string& object) {
    engine::Object* o = world.FindObject(object);
    return o && o->ActiveInHierarchy();
  }
  int Stored(const std::string& suffix) { return Prefs().GetInt(std::string(kGame) + suffix, 0); }
  /// The wheel's turn, degrees counter-clockwise in 0..360.
  float DiscAngle() {
    const engine::Transform& t = world.FindObject("WheelDisc")->GetTransform();
    const glm::vec3 x = t.Rotation() * glm::vec3(1, 0, 0);
    const float deg = glm::degrees(std::atan2(x.y, x.x));
    return deg < 0.0f ? deg + 360.0f : deg;
  }

  std::int64_t startTime = 1'798'106'400;
  TestClock* clock = nullptr;
  GameController* controller = nullptr;
};

}  // namespace testing_support
