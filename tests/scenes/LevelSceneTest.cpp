// The real level scene, built from the shipped content, with the run's engine services.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "app/ServiceSetup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/UiLayout.h"
#include "engine/ui/Widgets.h"
#include "flow/level/GameController.h"
#include "hole/food/Collectable.h"
#include "hole/food/UnstableCollectable.h"
#include "hole/player/Player.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "scenes/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

class LevelSceneTest : public testing_support::WorldFixture {
 protected:
  void Load(const std::string& ads, float coins) {
    app::Options options;
    options.headless = true;
    options.ads = ads;
    dataDir = ::testing::TempDir() + "vimmo-level-scene-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    Prefs().SetFloat("VimmoHole-crncy", coins);
    // The entry scene's level progression gives the plug-ins the game name.
    ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
    ASSERT_TRUE(world.LoadSceneNow("Level1").ok());
    Simulate(1.0);  // the hole applies its size upgrade, the ads load
    player = world.FindFirst<Player>();
    ASSERT_NE(player, nullptr);
  }
  engine::Button* ButtonNamed(const std::string& name) {
    for (auto* b : world.FindAll<engine::Button>())
      if (b->GetObject().Name() == name) return b;
    return nullptr;
  }
  std::string dataDir;
  Player* player = nullptr;
};

TEST_F(LevelSceneTest, HoldsTheLevelsFoodAndStartsInWarmup) {
  Load("", 0.0f);
  auto* controller = world.FindFirst<GameController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->CurrentState(), Taloro::StateManagement::GameState::Warmup);
  EXPECT_GE(world.FindAll<Collectable>().size(), 300u);
  EXPECT_GT(controller->MaxCollectionPoints(), 0.0f);
  EXPECT_FLOAT_EQ(controller->TimeLeft(), 65.0f) << "60 s of the layout and 5 s for time level 1";
  ASSERT_NE(ButtonNamed("StartButton"), nullptr);
  ButtonNamed("StartButton")->Click();
  EXPECT_EQ(controller->CurrentState(), Taloro::StateManagement::GameState::Gameplay);
}

// Food laid out on the ground is at rest: it sleeps from the first frame, so a level's start
// costs no settling, and it wakes when something lands on it.
TEST_F(LevelSceneTest, FoodOnTheGroundStartsAsleepAndWakesWhenTouched) {
  Load("", 0.0f);
  std::vector<engine::Rigidbody*> grounded;
  for (Collectable* item : world.FindAll<Collectable>()) {
    auto* body = item->GetObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    if (dynamic_cast<UnstableCollectable*>(item) || item->GetTransform().Position().y > 0.01f) continue;
    grounded.push_back(body);
  }
  ASSERT_GE(grounded.size(), 300u);
  for (engine::Rigidbody* body : grounded)
    EXPECT_TRUE(body->IsSleeping()) << body->GetObject().Name() << " at x " << body->GetTransform().Position().x;
  EXPECT_LT(world.Find<engine::PhysicsWorld>()->AwakeBodyCount(), grounded.size() / 10);

  // Dropped onto its neighbour, one item wakes it.
  engine::Rigidbody* below = grounded[0];
  engine::Rigidbody* dropped = grounded[1];
  dropped->SetPosition(below->GetTransform().Position() + glm::vec3(0.0f, 0.6f, 0.0f));
  bool woke = false;
  for (int frame = 0; frame < 60 && !woke; ++frame) {
    world.Step(1.0f / 60.0f);
    woke = !below->IsSleeping();
  }
  EXPECT_TRUE(woke);
}

TEST_F(LevelSceneTest, BuyingTheSizeUpgradeGrowsTheHoleAndAClickThatBuysNothingDoesNot) {
  Load("fill=0", 70.0f);  // exactly the price of size level 2; no ads to fall back on
  const float start = player->GetTransform().LocalScale().x;
  ASSERT_TRUE(ButtonNamed("UpgradeRow0")->Click());
  Simulate(0.6);
  EXPECT_EQ(Taloro::UpgradeSystem::UpgradeSystem::Current->GetUpgradeLevel("Upgrade_size"), 2);
  const float grown = player->GetTransform().LocalScale().x;
  EXPECT_GT(grown, start);
  ButtonNamed("UpgradeRow0")->Click();  // no coins left, no ad: nothing is bought
  Simulate(0.6);
  EXPECT_EQ(Taloro::UpgradeSystem::UpgradeSystem::Current->GetUpgradeLevel("Upgrade_size"), 2);
  EXPECT_FLOAT_EQ(player->GetTransform().LocalScale().x, grown);
}

// Skipping the revive enters the finishing state at once, while the gameplay-finished panel
// still asks the player to go on; the finishing interface comes only with the finishing scene.
TEST_F(LevelSceneTest, TheFinishingInterfaceShowsWithTheFinishingSceneNotAtTheSkip) {
  Load("", 0.0f);
  auto* controller = world.FindFirst<GameController>();
  ASSERT_TRUE(ButtonNamed("StartButton")->Click());
  for (int i = 0; i < 90 * 60 && !(ButtonNamed("ReviveSkipButton") && ButtonNamed("ReviveSkipButton")->IsActiveAndEnabled()); ++i)
    Simulate(1.0 / 60.0);
  ASSERT_TRUE(ButtonNamed("ReviveSkipButton")->Click());
  Simulate(1.0);
  engine::Object* tapTitle = world.FindObject("TapTitle");
  ASSERT_NE(tapTitle, nullptr);
  EXPECT_EQ(controller->CurrentState(), Taloro::StateManagement::GameState::Finishing);
  EXPECT_TRUE(world.FindObject("GameplayFinishedPanel")->ActiveInHierarchy());
  EXPECT_FALSE(tapTitle->ActiveInHierarchy());

  ASSERT_TRUE(ButtonNamed("FinishButton")->Click());
  Simulate(0.1);
  EXPECT_FALSE(world.FindObject("GameplayFinishedPanel")->ActiveInHierarchy());
  EXPECT_TRUE(tapTitle->ActiveInHierarchy());
  engine::UiLayout layout;
  engine::BuildUiLayout(world, engine::kUiReferenceResolution, layout);
  EXPECT_TRUE(std::any_of(layout.items.begin(), layout.items.end(),
                          [tapTitle](const engine::UiItem& item) { return item.object == tapTitle; }))
      << "the tap prompt is drawn";
}

}  // namespace
