// The hole on the real physics: what fits falls through the opening into the collector and
// is swallowed once; what does not fit stays; and each swallow's effects, in order.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/hole/HoleFixture.h"

namespace hole_test {
namespace {

// SetUp builds the level 0 systems, the ground and the hole, then adds a listener that counts
// OnCollectedEvent and checks that the item is still alive when it is raised. Some tests place
// food and step the physics until the collector reports it; others call OnCollected directly to
// look at the effects without a fall, and those run PassStartUp first.
class PlayerSwallowTest : public HoleFixture {
 protected:
  void SetUp() override {
    MakeSystems(/*sizeLevel=*/0);
    MakeGround();
    MakeHole();
    events = std::make_unique<int>(0);
    player->OnCollectedEvent.Add([this](Collectable* c) {
      ++*events;
      ASSERT_NE(c, nullptr);
      EXPECT_FALSE(c->IsDestroyed()) << "the event comes before the item is destroyed";
      lastRaised = c;
    });
  }
  std::unique_ptr<int> events;
  Collectable* lastRaised = nullptr;
};

TEST_F(PlayerSwallowTest, FoodThatFitsFallsIntoTheCollectorAndIsCountedOnce) {
  Collectable& food = MakeFood(apple, {0.1f, 0.1f, 0.0f});
  // Held as a Ref because it reads false once the object is gone; the reference food must not be
  // used after that.
  const engine::Ref<engine::Object> item = food.GetObject().SelfRef();
  RunUntilSwallowed(1, 2.0);
  ASSERT_EQ(Swallowed(), 1u);
  EXPECT_EQ(*events, 1);
  EXPECT_EQ(lastRaised, &food);
  EXPECT_FALSE(item) << "the swallowed item is destroyed";
  Simulate(1.0);
  EXPECT_EQ(Swallowed(), 1u) << "never reported again";
  EXPECT_EQ(*events, 1);
  EXPECT_EQ(player->CollectedCollectablesData.at(CollectableType::Apple), 1);
}

TEST_F(PlayerSwallowTest, FoodTooBigForTheOpeningStaysOnTheGround) {
  // Placed over the opening at height 0.8, half of the 1.6 passed here, and it must still be there
  // within 0.02 after three seconds.
  Collectable& big = MakeFood(pizza, {0.0f, 0.8f, 0.0f}, 1.6f);
  Simulate(3.0);
  EXPECT_EQ(Swallowed(), 0u);
  EXPECT_EQ(*events, 0);
  EXPECT_NEAR(big.GetTransform().Position().y, 0.8f, 0.02f);
}

TEST_F(PlayerSwallowTest, FoodRestingBesideTheOpeningFallsWhenTheHoleMovesUnderIt) {
  Collectable& food = MakeFood(apple, {2.0f, 0.1f, 0.0f});
  // The food has to be asleep before the hole moves, so that the test covers a resting body losing
  // its ground, not one still settling.
  Simulate(3.0);
  auto* body = food.GetObject().GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body->IsSleeping());
  ASSERT_EQ(Swallowed(), 0u);

  world.GetInput().SetJoystick({1.0f, 0.0f});  // the hole glides right at its speed, 5.2
  while (hole->GetTransform().Position().x < 2.0f && world.GetTime().time < 10.0) world.Step(kDt);
  // Centring the stick keeps the hole under the food. The loop above also ends at clock time 10,
  // so a hole that never arrives fails the test instead of hanging it.
  world.GetInput().SetJoystick({0.0f, 0.0f});
  RunUntilSwallowed(1, 2.0);
  EXPECT_EQ(Swallowed(), 1u);
  EXPECT_EQ(*events, 1);
}

TEST_F(PlayerSwallowTest, ASwallowCountsItsKindSpawnsTheRewardTextPlaysTheSoundAndRaisesTheEvent) {
  PassStartUp();
  hole->GetTransform().SetPosition({3.0f, 0.0f, 1.0f});
  Collectable& a = MakeFood(apple, {8.0f, 0.1f, 8.0f});
  Collectable& b = MakeFood(apple, {8.5f, 0.1f, 8.0f});
  Collectable& p = MakeFood(pizza, {9.0f, 0.1f, 8.0f});
  player->OnCollected(&a);
  player->OnCollected(&b);
  player->OnCollected(&p);

  EXPECT_EQ(player->CollectedCollectablesData.size(), 2u);
  EXPECT_EQ(player->CollectedCollectablesData.at(CollectableType::Apple), 2);
  EXPECT_EQ(player->CollectedCollectablesData.at(CollectableType::Pizza), 1);
  EXPECT_EQ(swallowSound->plays, 3);
  EXPECT_EQ(*events, 3);
  EXPECT_TRUE(a.IsDestroyed() && b.IsDestroyed() && p.IsDestroyed());

  const auto texts = Named("ExpText");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->GetComponent<engine::Label>()->Text(), "+2.0") << "one decimal";
  EXPECT_EQ(texts[2]->GetComponent<engine::Label>()->Text(), "+5.5");
  // The text is placed from the hole at (3, 0, 1), 0.2 lower and 0.4 less in z, and not from the
  // food around (8, 0.1, 8). Having no parent, it does not follow the hole.
  const glm::vec3 at = texts[0]->GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 3.0f);
  EXPECT_FLOAT_EQ(at.y, -0.2f);
  EXPECT_FLOAT_EQ(at.z, 0.6f);
  EXPECT_EQ(texts[0]->GetTransform().Parent(), nullptr);

  const auto records = world.GetTrace().OfKind("swallow");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2]["type"], "Pizza");
  EXPECT_FLOAT_EQ(records[2]["reward"].get<float>(), 5.5f);
}

TEST_F(PlayerSwallowTest, OneSwallowInThreeOnAverageGivesAHeavyHaptic) {
  PassStartUp();
  haptics->Clear();
  // Both generators start from the same seed, so the reference predicts the draws. This holds only
  // while a swallow takes exactly one Range(0, 3) from the world's generator; an extra draw would
  // put the two out of step.
  world.Rng().Seed(42);
  engine::Random reference(42);
  int expected = 0;
  for (int i = 0; i < 60; ++i) {
    expected += reference.Range(0, 3) == 2;
    player->OnCollected(&MakeFood(apple, {8.0f, 0.1f, 8.0f}));
  }
  EXPECT_EQ(Heavy(), expected);
  // The mean is 60 / 3 = 20; the bounds make sure the seed gives a real mix of heavy and other
  // swallows.
  EXPECT_GT(expected, 10);
  EXPECT_LT(expected, 30);
}

TEST_F(PlayerSwallowTest, AnItemWithoutDataIsRemovedUncountedWithAnError) {
  PassStartUp();
  Collectable& broken = MakeFood(apple, {8.0f, 0.1f, 8.0f});
  broken.Data = nullptr;
  player->OnCollected(&broken);
  // A null item raises no event and adds no second "has no Data" error.
  player->OnCollected(nullptr);
  EXPECT_TRUE(broken.IsDestroyed());
  EXPECT_EQ(Swallowed(), 0u);
  EXPECT_EQ(*events, 0);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "has no Data"), 1);
}

TEST_F(PlayerSwallowTest, ADisabledHoleNoLongerListensToItsCollector) {
  player->SetEnabled(false);
  player->SetEnabled(true);
  Collectable& food = MakeFood(apple, {0.0f, 0.1f, 0.0f});
  Simulate(2.0);
  EXPECT_EQ(Swallowed(), 0u) << "the listener is not added back on enable";
  EXPECT_FALSE(food.IsDestroyed());
}

}  // namespace
}  // namespace hole_test
