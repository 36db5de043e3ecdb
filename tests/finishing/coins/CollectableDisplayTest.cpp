// A food row: the icon of the eight fruit kinds, none for the rest, and the count.
#include "finishing/coins/CollectableDisplay.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "tests/support/WorldFixture.h"

namespace {

// Builds a row with an icon and a count as children and the display on the row itself. Each icon
// field gets its own name, so two swapped kinds would show up as a wrong sprite.
class CollectableDisplayTest : public testing_support::WorldFixture {
 protected:
  CollectableDisplayTest() {
    world.Build([&] {
      engine::Object& row = world.CreateObject("Row");
      image = &world.CreateObject("Icon", &row.GetTransform()).AddComponent<engine::Image>();
      count = &world.CreateObject("Count", &row.GetTransform()).AddComponent<engine::Label>();
      display = &row.AddComponent<CollectableDisplay>();
      display->_image = engine::RefOf(image);
      display->_countText = engine::RefOf(count);
      display->_appleIcon = "apple";
      display->_cherryIcon = "cherry";
      display->_bananaIcon = "banana";
      display->_watermallonIcon = "watermelon";
      display->_coconutIcon = "coconut";
      display->_lemonIcon = "lemon";
      display->_pineappleIcon = "pineapple";
      display->_orangeIcon = "orange";
    });
  }
  engine::Image* image = nullptr;
  engine::Label* count = nullptr;
  CollectableDisplay* display = nullptr;
};

TEST_F(CollectableDisplayTest, SetDataShowsTheKindsIconAndTheCount) {
  struct Case {
    CollectableType type;
    int count;
    const char* sprite;
    const char* text;
  };
  // The icon starts with a foreign sprite, so a SetData that left the image alone would fail at
  // the first case.
  image->sprite = "stale";
  // All cases run on the same row, so each must replace what the one before it showed. Pizza has
  // no icon field and comes right after Banana, where a leftover icon would be noticed. Counts are
  // shown as plain numbers: 0 and -1 are not hidden, and 1234 has no separator.
  for (const Case& c :
       {Case{CollectableType::Banana, 7, "banana", "7"}, Case{CollectableType::Pizza, 2, "", "2"},
        Case{CollectableType::Apple, 0, "apple", "0"}, Case{CollectableType::Cherry, 1, "cherry", "1"},
        Case{CollectableType::Watermallon, 12, "watermelon", "12"}, Case{CollectableType::Coconut, 3, "coconut", "3"},
        Case{CollectableType::Lemon, 4, "lemon", "4"}, Case{CollectableType::Pineapple, 5, "pineapple", "5"},
        Case{CollectableType::Orange, 1234, "orange", "1234"}, Case{CollectableType::Pizza, -1, "", "-1"}}) {
    display->SetData(c.type, c.count);
    EXPECT_EQ(image->sprite, c.sprite) << ToString(c.type);
    EXPECT_EQ(count->Text(), c.text) << ToString(c.type);
  }
}

}  // namespace
