/*
 * Plays the poll through on the map scene: the button opens a popup of answers, and an answer pays
 * coins, is saved and hides the button. The tests press the real scene buttons and read coins,
 * preferences and analytics afterwards. A separate test gives PollSystemData broken files and
 * checks that the error names the file and the field.
 */
#include "services/polls/PollSystem.h"

#include <fstream>

#include <gtest/gtest.h>

#include "meta/currency/CurrencySystem.h"
#include "services/polls/PollAnswer.h"
#include "tests/engine/services/TempDir.h"
#include "tests/meta/wheel/WheelSceneFixture.h"

namespace {

// The shipped poll on the real map: id "FavouriteFood", four answers.
class PollSystemTest : public testing_support::WheelSceneFixture {
 protected:
  // The preference is absent until an answer is given and holds 1 afterwards.
  static constexpr const char* kKey = "Level_Poll_FavouriteFood";
  void LoadMap() { Load("fill=0", 1, "LevelMap"); }
  float Coins() { return Taloro::CurrencySystem::CurrencySystem::Current->GetCurrentAmount(); }
};

TEST_F(PollSystemTest, AnAnswerPaysAThousandCoinsOnceAndHidesTheButtonForGood) {
  LoadMap();
  EXPECT_TRUE(Shown("PollButton"));
  EXPECT_FALSE(Prefs().HasKey(kKey));
  ASSERT_TRUE(Press("PollButton"));
  std::vector<int> ids;
  for (auto* a : world.FindAll<PollAnswer>()) ids.push_back(a->ID);
  // The rows are found in the order of their IDs, so index 1 below is the row that PollAnswer1
  // presses.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Text("PollAnswerTitle"), "Fruit");
  // Fetched before the press, so that the same row can be clicked again afterwards.
  PollAnswer* second = world.FindAll<PollAnswer>()[1];
  const float before = Coins();
  ASSERT_TRUE(Press("PollAnswer1"));
  second->OnClicked();  // a second click reaches the row before the popup is gone
  Frames(1);
  // Compares against the earlier balance, so the starting amount does not matter; a second payment
  // would show as 2000.
  EXPECT_FLOAT_EQ(Coins(), before + 1000.0f);
  EXPECT_EQ(Prefs().GetInt(kKey), 1);
  EXPECT_EQ(Analytics().CountDesign("Poll_Answer_FavouriteFood_A1"), 1);
  EXPECT_FALSE(Shown("PollButton"));
  EXPECT_EQ(world.FindFirst<PollAnswer>(), nullptr) << "the popup closed";

  // Loading builds the scene anew, so a button that stays hidden must owe it to the saved answer.
  ASSERT_TRUE(world.LoadSceneNow("LevelMap").ok());  // the map again, as after a level or a restart
  Frames(1);
  EXPECT_FALSE(Shown("PollButton"));
}

TEST_F(PollSystemTest, OpeningAndClosingWithoutAnAnswerChangesNothing) {
  LoadMap();
  ASSERT_TRUE(Press("PollButton"));
  // The second press may be refused or accepted; the check fails only if it is accepted and more
  // than four answer rows then exist.
  EXPECT_FALSE(Press("PollButton") && world.FindAll<PollAnswer>().size() > 4u) << "one popup at a time";
  ASSERT_TRUE(Press("PollCloseButton"));
  Frames(1);
  EXPECT_EQ(Analytics().DesignNames(), (std::vector<std::string>{"Poll_Shown", "Poll_Closed"}));
  EXPECT_FALSE(Prefs().HasKey(kKey));
  EXPECT_TRUE(Shown("PollButton"));
}

TEST(PollSystemDataTest, ABadPollIsRejectedNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each row has one fault: an empty ID, an ID with spaces and a semicolon, a single answer, and
  // an empty title.
  const Case cases[] = {
      {R"({"ID": "", "Answers": [{"Title": "a"}, {"Title": "b"}]})", "ID"},
      {R"({"ID": "Q 7; drop", "Answers": [{"Title": "a"}, {"Title": "b"}]})", "ID"},
      {R"({"ID": "Q7", "Answers": [{"Title": "a"}]})", "Answers"},
      {R"({"ID": "Q7", "Answers": [{"Title": "a"}, {"Title": ""}]})", "Title"},
  };
  servicestest::TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.File("poll.json");
    // Every row overwrites the same file, and the unnamed stream closes it before Load opens it.
    std::ofstream(path) << c.json;
    PollSystemData d;
    const auto st = PollSystemData::Load(path, d);
    ASSERT_FALSE(st.ok()) << c.json;
    EXPECT_NE(st.error().find(path), std::string::npos);
    EXPECT_NE(st.error().find(c.field), std::string::npos) << st.error();
  }
}

}  // namespace
