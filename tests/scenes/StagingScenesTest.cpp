// The staging scenes as the runner opens them: built alone, without the entry scene, and
// driven by the pointer and the keys a player or a script uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/session/ServiceSetup.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/Widgets.h"
#include "finishing/staging/CreativeMovement.h"
#include "finishing/staging/StackCreator.h"
#include "flow/progression/LevelProgression.h"
#include "hole/food/CollectableData.h"
#include "lib/player/LaneRunnerPlayerBase.h"
#include "lib/player/RunnerPlayerBase.h"
#include "scenes/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

// Each test opens one scene by name and then drives it through simulated input, reading the result
// from components or from a freshly built UI layout.
class StagingScenesTest : public testing_support::WorldFixture {
 protected:
  // Services go in first, then the scenes are registered, and then the named one is loaded
  // directly. The helper returns void because ASSERT needs that.
  void Open(const char* scene) {
    app::Options options;
    options.headless = true;
    // The directory carries the running test's name, so tests do not read each other's
    // preferences.
    const std::string dataDir =
        ::testing::TempDir() + "vimmo-staging-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(world.LoadSceneNow(scene).ok());
    Frames(2);
  }
  // Holds the key down for one frame and up for the next. The released frame keeps two taps in a
  // row apart: without it, the second press of the same key would look like one long hold.
  void Tap(engine::Key key) {
    world.GetInput().SetKey(key, true);
    Frames(1);
    world.GetInput().SetKey(key, false);
    Frames(1);
  }
  // Builds the layout anew on each call, so it reflects the world as it is now. An empty result
  // means that no item is drawn under that name, even if such an object exists; with several
  // items, the first one's bounds are returned.
  std::optional<engine::ScreenRect> Drawn(const std::string& name) const {
    engine::UiLayout layout;
    engine::BuildUiLayout(world, engine::kUiReferenceResolution, layout);
    for (const engine::UiItem& item : layout.items)
      if (item.object && item.object->Name() == name) return item.bounds;
    return std::nullopt;
  }
};

// One gesture serves two players: the hold steers the free runner, and the sideways move before
// the release sends the lane runner to another lane.
TEST_F(StagingScenesTest, PlayersSceneSteersTheRunnerChangesLanesAndShowsTheHand) {
  Open(scenes::kPlayerStagingScene);
  auto* runner = world.FindFirst<Taloro::Player::RunnerPlayerBase>();
  auto* lanes = world.FindFirst<Taloro::Player::LaneRunnerPlayerBase>();
  ASSERT_NE(runner, nullptr);
  ASSERT_NE(lanes, nullptr);
  EXPECT_FALSE(Drawn("HelperHand"));

  // Press on the left of the screen and hold: the runner steers there and the hand shows.
  auto& input = world.GetInput();
  const float startX = runner->GetTransform().Position().x;
  input.SetMousePosition({400.0f, 400.0f});
  input.SetMouseButton(0, true);
  Simulate(0.5);
  const auto hand = Drawn("HelperHand");
  ASSERT_TRUE(hand);
  // The hand is centred on the pointer across the screen, while down the screen it is its min.y
  // edge that meets the pointer.
  EXPECT_NEAR(hand->Center().x, 400.0f, 2.0f);
  EXPECT_NEAR(hand->min.y, 400.0f, 2.0f);
  EXPECT_LT(runner->GetTransform().Position().x, startX - 1.0f) << "the press lies to the runner's left";
  // A swipe to the left: the lane runner enters the left lane.
  input.SetMousePosition({100.0f, 400.0f});
  // No frame runs between the move and the release, so the whole swipe, from x 400 to x 100,
  // arrives in a single update.
  input.SetMouseButton(0, false);
  Simulate(1.0);
  ASSERT_NE(lanes->CurrentPlayerPosition(), nullptr);
  EXPECT_EQ(lanes->CurrentPlayerPosition()->Type, Taloro::Player::PlayerPositionType::Left);
  // The left lane of this scene lies at x 3, and one second is enough for the lane runner to
  // settle on it.
  EXPECT_NEAR(lanes->GetTransform().Position().x, 3.0f, 1e-3f);
  EXPECT_FALSE(Drawn("HelperHand"));
}

TEST_F(StagingScenesTest, StackSceneKeysWorkAndTheProgressionShortcutIsAbsent) {
  Open(scenes::kStackStagingScene);
  StackCreator* grid = nullptr;
  // The scene may hold more than one StackCreator, so the grid is picked by its object's name and
  // not by the order of the search.
  for (auto* s : world.FindAll<StackCreator>())
    if (s->GetObject().Name() == "GridStack") grid = s;
  ASSERT_NE(grid, nullptr);
  // The keys are followed by count: 5 at the start, A adds one for 6, two taps of T take it to 4,
  // D empties it, and R builds the first 5 again.
  EXPECT_EQ(grid->CurrentCount(), 5);
  Tap(engine::Key::A);
  EXPECT_EQ(grid->CurrentCount(), 6);
  Tap(engine::Key::T);
  Tap(engine::Key::T);
  EXPECT_EQ(grid->CurrentCount(), 4);
  Tap(engine::Key::D);
  EXPECT_EQ(grid->CurrentCount(), 0);
  Tap(engine::Key::R);
  EXPECT_EQ(grid->CurrentCount(), 5);

  // Space slides the character to its mark and it falls; X pops the finger.
  engine::Object* character = world.FindObject("Character");
  engine::Object* finger = world.FindObject("Finger");
  ASSERT_NE(character, nullptr);
  ASSERT_NE(finger, nullptr);
  // Both reads of this preference use 1 as the default, so a level that was never saved also
  // compares as unchanged.
  const int before = Prefs().GetInt("VimmoHoleTAL", 1);
  Tap(engine::Key::Space);
  Simulate(0.1);
  Tap(engine::Key::X);
  Simulate(0.05);
  // The scale is read 0.05 seconds after the key, while the pop still holds it away from its
  // resting value of 0.3, 1, 0.3.
  EXPECT_NE(finger->GetTransform().LocalScale(), glm::vec3(0.3f, 1.0f, 0.3f)) << "the finger pops";
  Simulate(2.0);
  const glm::vec3 mark = world.FindObject("StopLocation")->GetTransform().Position();
  EXPECT_NEAR(glm::length(character->GetTransform().Position() - mark), 0.0f, 1e-3f);
  EXPECT_TRUE(Log().Contains("falling"));
  // A pitch of 90 degrees means the character lies flat, so the fall has run to its end and was
  // not just logged.
  EXPECT_NEAR(character->GetTransform().EulerAngles().x, 90.0f, 1.0f);
  EXPECT_EQ(Prefs().GetInt("VimmoHoleTAL", 1), before) << "Space advanced no level";
  EXPECT_EQ(world.FindFirst<Taloro::Components::Progression::LevelProgression>(), nullptr);
}

TEST_F(StagingScenesTest, ComponentsSceneAgentWalksRoundTheObstaclesAndTheControlsRespond) {
  Open(scenes::kComponentStagingScene);
  auto* agent = world.FindFirst<engine::NavMeshAgent>();
  const auto* grid = world.Find<engine::NavigationGrid>();
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(grid, nullptr);
  // Without blocked cells, the walkable check in the loop below would pass for any path.
  EXPECT_GT(grid->BlockedCount(), 0);
  // Ten seconds of patrol: always on open ground, and at the first waypoint on the way.
  float closest = 1e9f;
  // At 60 frames a second, 600 frames make the ten seconds. Checking after each frame also catches
  // an agent that cuts a corner between two waypoints.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    const glm::vec3 p = agent->GetTransform().Position();
    ASSERT_TRUE(grid->Walkable(p)) << "frame " << i << " at " << p.x << "," << p.z;
    // The waypoint is at x -2, z 3, and height is left out. An agent at x -2.1, z 3.2 is about
    // 0.22 away, which is inside the 0.3 limit below.
    closest = std::min(closest, glm::length(glm::vec2(p.x + 2.0f, p.z - 3.0f)));
  }
  // The patrol moves on after a waypoint, so the nearest approach counts here, not the final
  // position.
  EXPECT_LT(closest, 0.3f);

  // The agent's name tag is hooked to the main camera and drawn over the agent.
  engine::Object* tag = world.FindObject("AgentTag");
  ASSERT_NE(tag, nullptr);
  const auto* tagCanvas = tag->GetComponent<engine::Canvas>();
  ASSERT_NE(tagCanvas, nullptr);
  EXPECT_EQ(tagCanvas->worldCamera.Get(), engine::Camera::Live(world));
  engine::UiLayout shown;
  engine::BuildUiLayout(world, engine::kUiReferenceResolution, shown);
  const auto tagLabel = std::find_if(shown.items.begin(), shown.items.end(), [](const engine::UiItem& item) {
    return item.object && item.object->Name() == "AgentTagLabel";
  });
  ASSERT_NE(tagLabel, shown.items.end());
  // The expected spot is 1.4 above the agent's origin, projected at the same resolution as the
  // layout so that both sides use the same units. No frame runs between the layout and this
  // projection, so the agent has not moved.
  const glm::vec3 over =
      engine::Camera::Live(world)->WorldToScreenPoint(agent->GetTransform().Position() + glm::vec3(0.0f, 1.4f, 0.0f),
                                                      engine::kUiReferenceResolution);
  EXPECT_NEAR(tagLabel->bounds.Center().x, over.x, 2.0f);
  EXPECT_NEAR(tagLabel->bounds.Center().y, over.y, 2.0f);
  EXPECT_GT(tagLabel->fontSize, 12.0f) << "readable from the camera";

  // A tap on a coin takes it.
  const std::size_t coins = std::count_if(world.Objects().begin(), world.Objects().end(),
                                          [](const auto& o) { return !o->IsDestroyed() && o->Name() == "Coin"; });
  engine::Object* coin = world.FindObject("Coin");
  ASSERT_NE(coin, nullptr);
  // The tap destroys the coin, after which the plain pointer must not be used; the reference can
  // still be asked whether the object is there.
  const engine::Ref<engine::Object> coinRef = coin->SelfRef();
  auto* camera = engine::Camera::Live(world);
  const glm::vec2 at(camera->WorldToScreenPoint(coin->GetTransform().Position(), engine::kUiReferenceResolution));
  auto& input = world.GetInput();
  input.SetMousePosition(at);
  input.SetMouseButton(0, true);
  // The button stays down for one frame so that the press is seen before the release.
  Frames(1);
  input.SetMouseButton(0, false);
  Simulate(0.5);
  EXPECT_FALSE(coinRef);
  // Destroyed objects may still be in the list and are left out of both counts. Exactly one coin
  // fewer shows that the tap did not take its neighbours.
  EXPECT_EQ(std::count_if(world.Objects().begin(), world.Objects().end(),
                          [](const auto& o) { return !o->IsDestroyed() && o->Name() == "Coin"; }),
            static_cast<long>(coins) - 1);

  // A drag over the panel at the bottom right turns the item.
  engine::Object* item = world.FindObject("InspectedItem");
  const glm::vec3 before = item->GetTransform().EulerAngles();
  engine::UiLayout layout;
  engine::BuildUiLayout(world, engine::kUiReferenceResolution, layout);
  engine::UiPointer pointer;
  // The pointer is driven on the layout directly, without the world's input. If the press missed
  // the panel, the drag after it would turn nothing.
  ASSERT_TRUE(pointer.Press(layout, {1100, 600})) << "the panel takes the press";
  pointer.Move(layout, {1140, 600});
  pointer.Release(layout, {1140, 600});
  // A drag of 40 to the right must raise the yaw by more than one degree.
  EXPECT_GT(item->GetTransform().EulerAngles().y, before.y + 1.0f);
}

// The food sheet is for looking at every kind: each one is there with all its parts, and in
// the camera's view with room of its own.
TEST_F(StagingScenesTest, FoodSceneShowsEveryKindWithItsPartsInView) {
  Open(scenes::kFoodStagingScene);
  auto* camera = engine::Camera::Live(world);
  ASSERT_NE(camera, nullptr);
  const glm::vec2 screen(engine::kUiReferenceResolution);
  // The catalogue is read from the same assets as the scene, so a kind added to the file is
  // checked here without a change to the test.
  CollectableCatalog catalog;
  ASSERT_TRUE(CollectableCatalog::Load(std::string(VIMMO_ASSETS_DIR) + "/food/kinds.json", catalog).ok());
  std::vector<glm::vec2> centres;
  for (const CollectableData& kind : catalog.All()) {
    engine::Object* item = world.FindObject(ToString(kind.Type));
    ASSERT_NE(item, nullptr) << ToString(kind.Type);
    // Each part in the kind's data must have its own renderer, so a part that was not built shows
    // up as a lower count.
    EXPECT_EQ(item->GetComponentsInChildren<engine::MeshRenderer>(true).size(), kind.Parts.size())
        << ToString(kind.Type);
    const glm::vec3 p = camera->WorldToScreenPoint(item->GetTransform().Position(), screen);
    // A point behind the camera can still project to a position inside the screen, so the depth
    // has to be positive as well.
    EXPECT_GT(p.z, 0.0f) << ToString(kind.Type);
    EXPECT_TRUE(p.x > 0.0f && p.x < screen.x && p.y > 0.0f && p.y < screen.y) << ToString(kind.Type);
    // The centre is added to the list only after this check, so a kind is compared with those
    // before it and not with itself. That covers each pair once.
    for (const glm::vec2& other : centres) EXPECT_GT(glm::distance(other, glm::vec2(p)), 40.0f) << ToString(kind.Type);
    centres.emplace_back(p);
  }
}

}  // namespace
