// The hole's experience level: reset to 1 by every level scene, raised from the stored value.
#include <cmath>

#include <gtest/gtest.h>

#include "hole/player/ProgressionSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

// Make sets the fields inside Build, so they are in place when the component wakes, and the tests
// then compare the level held by the component with the one in the preferences.
class ProgressionSystemTest : public testing_support::WorldFixture {
 protected:
  ProgressionSystem& Make() {
    ProgressionSystem* p = nullptr;
    world.Build([&] {
      p = &world.CreateObject("Progression").AddComponent<ProgressionSystem>();
      p->_baseExp = 4.0f;
      p->_levelExpMultiplier = 1.35f;
      p->_data = Taloro::Components::Progression::GameData("Level", "Vimmo", "", "", 2, 2);
    });
    return *p;
  }
};

TEST_F(ProgressionSystemTest, EveryLevelSceneStartsAtLevelOneWhateverWasStored) {
  Prefs().SetInt("VimmoEXP", 9);
  ProgressionSystem& p = Make();
  EXPECT_EQ(p.GetLevel(), 1);
  EXPECT_EQ(Prefs().GetInt("VimmoEXP"), 1);
  // The need is base times multiplier to the power of the level: 4 * 1.35 = 5.4 at level 1, and 4
  // * 1.35^3, about 9.84, at level 3.
  EXPECT_FLOAT_EQ(p.GetExpNeeded(), 4.0f * 1.35f);
}

TEST_F(ProgressionSystemTest, IncreaseLevelAddsOneToTheStoredValueAndStoresIt) {
  ProgressionSystem& p = Make();
  p.IncreaseLevel();
  p.IncreaseLevel();
  EXPECT_EQ(p.GetLevel(), 3);
  EXPECT_EQ(Prefs().GetInt("VimmoEXP"), 3);
  EXPECT_FLOAT_EQ(p.GetExpNeeded(), 4.0f * std::pow(1.35f, 3.0f));

  // The component holds level 3 here, yet the result is 0 + 1 = 1, since the stored value is what
  // gets raised.
  Prefs().DeleteKey("VimmoEXP");
  p.IncreaseLevel();
  EXPECT_EQ(p.GetLevel(), 1) << "a missing value reads as 0";
}

}  // namespace
