/*
 * Checks that the promoter and its count outlive a scene change, while an ordinary object made in
 * the same scene is destroyed with it.
 */
#include "flow/level/PopupsPromoter.h"

#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

namespace {

class PopupsPromoterTest : public testing_support::WorldFixture {};

TEST_F(PopupsPromoterTest, TheCountSurvivesALevelSceneLoad) {
  engine::Ref<engine::Object> plain;
  world.RegisterScene("Entry", [&](engine::World& w) -> engine::Status {
    w.CreateObject("Promoter").AddComponent<PopupsPromoter>().LostGamesCount = 2;
    plain = engine::RefOf(&w.CreateObject("Plain"));
    return engine::Status::Ok();
  });
  world.RegisterScene("Level", [](engine::World& w) {
    w.CreateObject("Level");
    return engine::Status::Ok();
  });
  ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
  // A Ref turns false once its object is destroyed, so it can be tested safely after the load.
  auto promoter = engine::RefOf(world.FindFirst<PopupsPromoter>());
  ASSERT_TRUE(promoter);
  // Differs from the 2 set at creation, so a promoter built anew could not pass.
  promoter->LostGamesCount = 3;
  ASSERT_TRUE(world.LoadSceneNow("Level").ok());
  Frames(1);
  EXPECT_FALSE(plain) << "an ordinary object goes with its scene";
  ASSERT_TRUE(promoter);
  EXPECT_EQ(promoter->LostGamesCount, 3);
}

}  // namespace
