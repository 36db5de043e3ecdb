#include "services/haptics/HapticSystem.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/services/haptics/RecordingHaptics.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::HapticType;

class HapticSystemTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    auto h = std::make_unique<engine::RecordingHaptics>();
    haptics = h.get();
    world.Install<engine::HapticsDevice>(std::move(h));
    system = Make("Haptics");
  }
  HapticSystem* Make(const char* name) {
    HapticSystem* s = nullptr;
    world.Build([&] { s = &world.CreateObject(name).AddComponent<HapticSystem>(); });
    return s;
  }

  engine::RecordingHaptics* haptics = nullptr;
  HapticSystem* system = nullptr;
};

TEST_F(HapticSystemTest, EachActivationMakesExactlyOneRequestOfItsKind) {
  struct Case {
    void (HapticSystem::*activate)();
    HapticType expected;
  };
  for (const Case c : {Case{&HapticSystem::ActivateLight, HapticType::Light},
                       Case{&HapticSystem::ActivateMedium, HapticType::Medium},
                       Case{&HapticSystem::ActivateHeavy, HapticType::Heavy},
                       Case{&HapticSystem::ActivateWin, HapticType::Success},
                       Case{&HapticSystem::ActivateFail, HapticType::Failure}}) {
    SCOPED_TRACE(engine::ToString(c.expected));
    haptics->Clear();
    (system->*c.activate)();
    EXPECT_EQ(haptics->Played(), (std::vector<HapticType>{c.expected}));
  }
}

TEST_F(HapticSystemTest, HapticsAllowedSetsTheServiceSwitch) {
  system->HapticsAllowed(false);
  EXPECT_FALSE(haptics->IsEnabled());
  system->ActivateHeavy();
  system->ActivateWin();
  EXPECT_TRUE(haptics->Played().empty());
  system->HapticsAllowed(true);
  system->ActivateHeavy();
  EXPECT_EQ(haptics->Count(HapticType::Heavy), 1);
}

TEST_F(HapticSystemTest, ToogleHapticStartsOffAndPlaysASampleOnlyWhenTurningOn) {
  system->ToogleHaptic();
  EXPECT_TRUE(haptics->IsEnabled());
  EXPECT_EQ(haptics->Played(), (std::vector<HapticType>{HapticType::Heavy}));
  system->ToogleHaptic();
  EXPECT_FALSE(haptics->IsEnabled());
  EXPECT_EQ(haptics->Played().size(), 1u);
  system->ToogleHaptic();
  EXPECT_TRUE(haptics->IsEnabled());
  EXPECT_EQ(haptics->Count(HapticType::Heavy), 2);
}

TEST_F(HapticSystemTest, CurrentIsTheLastCreatedAndAbsentOnceDestroyed) {
  EXPECT_EQ(HapticSystem::Current.Get(), system);
  HapticSystem* second = Make("Haptics2");
  EXPECT_EQ(HapticSystem::Current.Get(), second);
  system->Initialize("G");
  EXPECT_EQ(HapticSystem::Current.Get(), second) << "initialising adds nothing to the base";
  EXPECT_EQ(system->GamePrefix(), "G");
  world.Destroy(second->GetObject());
  EXPECT_FALSE(HapticSystem::Current);
}

TEST(HapticSystemWithoutService, RequestsAreDroppedAndReportedOnce) {
  engine::World world;
  HapticSystem* system = nullptr;
  world.Build([&] { system = &world.CreateObject("Haptics").AddComponent<HapticSystem>(); });
  system->ActivateHeavy();
  system->HapticsAllowed(true);
  system->ToogleHaptic();
  EXPECT_EQ(world.GetLog().Count(engine::LogLevel::Warning, "no haptics service"), 1);
}

}  // namespace
