/*
 * Checks that HapticSystem turns its calls into requests on the installed haptics device, and that
 * it copes when there is none. The fixture installs a RecordingHaptics and creates one system; the
 * tests call the system and read the recorder. The on/off switch is observed on the device, while
 * Current is shared by all systems, so the order in which they are created matters.
 */
#include "services/haptics/HapticSystem.h"

#include <deque>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/services/haptics/RecordingHaptics.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::HapticType;

class HapticSystemTest : public testing_support::WorldFixture {
 protected:
  // The device is installed before the system is created, and its pointer is taken before the move
  // empties h.
  void SetUp() override {
    auto h = std::make_unique<engine::RecordingHaptics>();
    haptics = h.get();
    world.Install<engine::HapticsDevice>(std::move(h));
    system = Make("Haptics");
  }
  // Each system made here also becomes HapticSystem::Current, replacing the one before.
  HapticSystem* Make(const char* name) {
    HapticSystem* s = nullptr;
    world.Build([&] { s = &world.CreateObject(name).AddComponent<HapticSystem>(); });
    return s;
  }

  engine::RecordingHaptics* haptics = nullptr;
  HapticSystem* system = nullptr;
};

TEST_F(HapticSystemTest, EachActivationMakesExactlyOneRequestOfItsKind) {
  // Lambdas rather than member pointers: GCC 12's undefined-behaviour sanitizer miscompiles
  // a member-pointer call on a member of the fixture.
  struct Case {
    std::function<void(HapticSystem&)> activate;
    HapticType expected;
  };
  const Case cases[] = {{[](HapticSystem& h) { h.ActivateLight(); }, HapticType::Light},
                        {[](HapticSystem& h) { h.ActivateMedium(); }, HapticType::Medium},
                        {[](HapticSystem& h) { h.ActivateHeavy(); }, HapticType::Heavy},
                        {[](HapticSystem& h) { h.ActivateWin(); }, HapticType::Success},
                        {[](HapticSystem& h) { h.ActivateFail(); }, HapticType::Failure}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToString(c.expected));
    // Clearing leaves only this row's request, and comparing the whole queue catches an extra
    // request as well as a wrong kind.
    haptics->Clear();
    c.activate(*system);
    EXPECT_EQ(haptics->Played(), (std::deque<HapticType>{c.expected}));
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
  // The count is 1 and not 2, so the heavy request made while haptics were off was dropped and not
  // kept for later.
  EXPECT_EQ(haptics->Count(HapticType::Heavy), 1);
}

TEST_F(HapticSystemTest, ToogleHapticStartsOffAndPlaysASampleOnlyWhenTurningOn) {
  // The first call turns haptics on, so the toggle's own state begins as off.
  system->ToogleHaptic();
  EXPECT_TRUE(haptics->IsEnabled());
  EXPECT_EQ(haptics->Played(), (std::deque<HapticType>{HapticType::Heavy}));
  system->ToogleHaptic();
  EXPECT_FALSE(haptics->IsEnabled());
  // Still one entry: turning off plays no sample. The third call turns haptics on again and brings
  // the heavy count to 2.
  EXPECT_EQ(haptics->Played().size(), 1u);
  system->ToogleHaptic();
  EXPECT_TRUE(haptics->IsEnabled());
  EXPECT_EQ(haptics->Count(HapticType::Heavy), 2);
}

TEST_F(HapticSystemTest, CurrentIsTheLastCreatedAndAbsentOnceDestroyed) {
  EXPECT_EQ(HapticSystem::Current.Get(), system);
  HapticSystem* second = Make("Haptics2");
  EXPECT_EQ(HapticSystem::Current.Get(), second);
  // Initialising the older system stores its prefix but does not make it Current again.
  system->Initialize("G");
  EXPECT_EQ(HapticSystem::Current.Get(), second) << "initialising adds nothing to the base";
  EXPECT_EQ(system->GamePrefix(), "G");
  world.Destroy(second->GetObject());
  // Current becomes empty and does not fall back to the first system, although that one still
  // exists.
  EXPECT_FALSE(HapticSystem::Current);
}

// Uses a bare world because the fixture would install a device. Three calls that need the service
// share a single warning.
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
