// The real level scene, built from the shipped content, with the run's engine services.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/session/ServiceSetup.h"
#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/services/review/DesktopStoreReview.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"
#include "finishing/scene/FinishingState.h"
#include "flow/level/GameController.h"
#include "hole/feedback/DragHint.h"
#include "hole/feedback/MaterialRandom.h"
#include "hole/feedback/PlayerEyesSkin.h"
#include "hole/food/Collectable.h"
#include "hole/food/UnstableCollectable.h"
#include "hole/player/Player.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "scenes/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

class LevelSceneTest : public testing_support::WorldFixture {
 protected:
  void Load(const std::string& ads, float coins, int progressionLevel = 1, const std::string& scene = "Level1") {
    app::Options options;
    options.headless = true;
    options.ads = ads;
    dataDir =
        ::testing::TempDir() + "vimmo-level-scene-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    Prefs().SetFloat("VimmoHole-crncy", coins);
    if (progressionLevel > 1) Prefs().SetInt("VimmoHoleTAL", progressionLevel);
    // The entry scene's level progression gives the plug-ins the game name.
    ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
    ASSERT_TRUE(world.LoadSceneNow(scene).ok());
    Simulate(1.0);  // the hole applies its size upgrade, the ads load
    player = world.FindFirst<Player>();
    ASSERT_NE(player, nullptr);
  }
  engine::Button* ButtonNamed(const std::string& name) {
    for (auto* b : world.FindAll<engine::Button>())
      if (b->GetObject().Name() == name) return b;
    return nullptr;
  }
  /// A press and release where the player sees the object, as a finger gives it.
  ::testing::AssertionResult TapAt(const std::string& name) {
    if (auto st = pointer.PressDrawn(world, name); !st) return ::testing::AssertionFailure() << st.error();
    Simulate(1.0 / 60.0);
    pointer.Up(world, pointer.Position());
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Visible(const std::string& name) {
    if (auto st = engine::CheckVisible(world, pointer.Layout(world), name); !st)
      return ::testing::AssertionFailure() << st.error();
    return ::testing::AssertionSuccess();
  }
  /// Runs until the named button is active, at most `seconds` of game time.
  bool RunUntilActive(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (engine::Button* b = ButtonNamed(name); b && b->IsActiveAndEnabled()) return true;
      Simulate(1.0 / 60.0);
    }
    return false;
  }
  std::string dataDir;
  Player* player = nullptr;
  engine::PointerDriver pointer;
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
  ASSERT_GE(grounded.size(), 200u);
  // Those under a pile wake while the pile settles on them; the rest never woke.
  std::vector<engine::Rigidbody*> asleep;
  for (engine::Rigidbody* body : grounded)
    if (body->IsSleeping()) asleep.push_back(body);
  EXPECT_GE(asleep.size(), grounded.size() * 85 / 100);
  ASSERT_GE(asleep.size(), 2u);

  // Dropped onto its neighbour, one item wakes it.
  engine::Rigidbody* below = asleep[0];
  engine::Rigidbody* dropped = asleep[1];
  dropped->SetPosition(below->GetTransform().Position() + glm::vec3(0.0f, 0.6f, 0.0f));
  bool woke = false;
  for (int frame = 0; frame < 60 && !woke; ++frame) {
    world.Step(1.0f / 60.0f);
    woke = !below->IsSleeping();
  }
  EXPECT_TRUE(woke);
}

// The first level shows a hand sliding under the hole while the level is played, until the
// player first steers; then it is gone for good. The press it asks for reaches the joystick.
// On a wide and on an upright screen it stands clear below the hole's rim.
class DragHintTest : public LevelSceneTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(DragHintTest, TheFirstLevelShowsItUntilThePlayerFirstSteers) {
  const glm::vec2 screen = GetParam();
  Load("", 0.0f);
  world.GetInput().SetScreenSize(screen);
  EXPECT_FALSE(Visible("DragHintFinger")) << "not over the warmup panel";
  ASSERT_TRUE(TapAt("StartButton"));
  Simulate(0.5);
  EXPECT_TRUE(Visible("DragHintFinger"));
  EXPECT_TRUE(Visible("DragHintText"));

  // It slides left and right, centred under the hole and below its rim.
  const engine::Camera* camera = engine::Camera::Live(world);
  const glm::vec3 centre = player->GetTransform().Position();
  const auto* cut = player->GetObject().GetComponent<engine::HoleCutout>();
  ASSERT_NE(cut, nullptr);
  const float rim = cut->WorldRadius() * (1.0f + cut->rimWidth);
  const glm::vec3 hole = camera->WorldToScreenPoint(centre, screen);
  const float rimBottom = camera->WorldToScreenPoint(centre - glm::vec3(0.0f, 0.0f, rim), screen).y;
  ASSERT_GT(rimBottom, hole.y) << "the camera looks from the near side";
  float lo = 1e9f, hi = -1e9f;
  glm::vec2 finger(0.0f);
  for (int i = 0; i < 120; ++i) {
    Simulate(1.0 / 60.0);
    const engine::UiItem* item = engine::FindLaidOut(pointer.Layout(world), "DragHintFinger");
    ASSERT_NE(item, nullptr) << "frame " << i;
    finger = engine::ItemCenter(*item);
    lo = std::min(lo, finger.x);
    hi = std::max(hi, finger.x);
    EXPECT_GT(item->bounds.min.y, rimBottom) << "frame " << i << ": clear of the hole";
  }
  EXPECT_GT(hi - lo, 150.0f * engine::UiScale(screen)) << "the hand slides";
  EXPECT_NEAR((lo + hi) * 0.5f, hole.x, 20.0f);

  const glm::vec3 start = player->GetTransform().Position();
  EXPECT_FALSE(pointer.Down(world, finger)) << "the press under the hand is not taken by the interface";
  Simulate(0.1);
  pointer.Move(world, finger + glm::vec2(160.0f, 0.0f));
  Simulate(0.5);
  EXPECT_FALSE(Visible("DragHintFinger")) << "the first steer sends it away";
  pointer.Up(world, pointer.Position());
  EXPECT_GT(glm::distance(player->GetTransform().Position(), start), 0.5f) << "the drag steered the hole";
  Simulate(3.0);
  EXPECT_FALSE(Visible("DragHintFinger")) << "and it does not come back";
}

INSTANTIATE_TEST_SUITE_P(Screens, DragHintTest, ::testing::Values(glm::vec2(1280, 720), glm::vec2(720, 1280)),
                         [](const auto& info) { return info.param.x > info.param.y ? "Wide" : "Upright"; });

TEST_F(LevelSceneTest, OtherLevelsShowNoDragHint) {
  Load("", 0.0f, 2, "Level2");
  ASSERT_TRUE(TapAt("StartButton"));
  Simulate(0.5);
  EXPECT_EQ(world.FindFirst<DragHint>(), nullptr);
  EXPECT_EQ(world.FindObject("DragHintFinger"), nullptr);
}

// The flat ring round the opening belongs to the skin: picking another skin in the shop
// recolours it with the skin's beads.
TEST_F(LevelSceneTest, TheHolesRimTakesTheShownSkinsColour) {
  Load("", 0.0f);
  auto* controller = world.FindFirst<GameController>();
  auto* cut = world.FindObject("Hole")->GetComponent<engine::HoleCutout>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(cut, nullptr);
  ASSERT_GE(controller->_availableSkins.size(), 3u);
  auto colourOf = [&](const std::string& id) {
    for (const SkinToIdMap& s : controller->_availableSkins)
      if (s.SkinData->ItemID == id) return s.SkinData->Look.color;
    return glm::vec4(-1.0f);
  };
  EXPECT_EQ(cut->rimColor, colourOf("skin_classic")) << "the saved skin's colour from the start";
  // Each skin in turn, and back to the first: the last one shown decides.
  std::vector<std::string> ids;
  for (const SkinToIdMap& s : controller->_availableSkins) ids.push_back(s.SkinData->ItemID);
  ids.push_back(ids.front());
  for (const std::string& id : ids) {
    controller->SetActiveHoleSkin(id);
    Simulate(1.0 / 60.0);
    EXPECT_EQ(cut->rimColor, colourOf(id)) << id;
  }
  EXPECT_NE(colourOf("skin_lime"), colourOf("skin_classic"));
}

// The shown hole skin's eyes follow the on-screen stick the player drags.
TEST_F(LevelSceneTest, TheHolesEyesLookTheWayTheStickPoints) {
  Load("", 0.0f);
  ASSERT_TRUE(ButtonNamed("StartButton")->Click());
  engine::Object* skin = world.FindObject("HoleSkin_skin_classic");
  ASSERT_NE(skin, nullptr);
  auto* eyes = skin->GetComponent<PlayerEyesSkin>();
  ASSERT_NE(eyes, nullptr);
  ASSERT_EQ(eyes->_eyes.size(), 2u);
  ASSERT_TRUE(eyes->_joystick);
  struct Case {
    glm::vec2 stick;
    float angle;
  };
  for (const Case& c : {Case{{-1.0f, 0.0f}, 180.0f}, Case{{0.0f, -1.0f}, -90.0f}, Case{{0.05f, 0.05f}, -90.0f}}) {
    world.GetInput().SetJoystick(c.stick);  // as a gamepad stick feeds the on-screen one
    Simulate(2.0 / 60.0);
    for (const auto& eye : eyes->_eyes)
      EXPECT_NEAR(std::remainder(eye->GetTransform().LocalEulerAngles().z - c.angle, 360.0f), 0.0f, 0.5f)
          << c.stick.x << ", " << c.stick.y;
  }
}

// The ground starts in one of its theme's shades, picked when the level starts.
TEST_F(LevelSceneTest, TheGroundTakesOneOfItsShadesAtTheStart) {
  Load("", 0.0f);
  engine::Object* ground = world.FindObject("Ground");
  ASSERT_NE(ground, nullptr);
  auto* shades = ground->GetComponent<MaterialRandom>();
  ASSERT_NE(shades, nullptr);
  ASSERT_EQ(shades->_groundMaterials.size(), 3u);
  const std::string& name = ground->GetComponent<engine::MeshRenderer>()->GetMaterial().name;
  EXPECT_TRUE(name == "Ground" || name == "GroundShade" || name == "GroundLight") << name;
}

// Each theme stands on its own ground, as the renderer is handed it.
TEST_F(LevelSceneTest, EachThemesGroundHasItsOwnPattern) {
  Load("", 0.0f);
  const struct {
    int level;
    const char* theme;
    engine::GroundPattern pattern;
  } cases[] = {{1, "fruit", engine::GroundPattern::Cloth},
               {20, "sweets", engine::GroundPattern::Tiles},
               {30, "fastfood", engine::GroundPattern::Planks}};
  for (const auto& c : cases) {
    ASSERT_TRUE(world.LoadSceneNow("Level" + std::to_string(c.level)).ok()) << c.level;
    engine::RenderFrame frame;
    engine::CollectRenderFrame(world, 16.0f / 9.0f, frame);
    ASSERT_EQ(frame.grounds.size(), 1u) << c.theme;
    EXPECT_EQ(frame.grounds[0].pattern, c.pattern) << c.theme;
    EXPECT_GT(frame.grounds[0].checkerSize, 0.5f) << c.theme;
  }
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

// The built scene gives the upgrade system its ad offer: a row the coins cannot pay for is
// bought by watching the rewarded ad to its end.
TEST_F(LevelSceneTest, ARowTheCoinsCannotPayForIsBoughtWithAWatchedAd) {
  Load("", 0.0f);
  auto* upgrades = Taloro::UpgradeSystem::UpgradeSystem::Current.Get();
  ASSERT_NE(upgrades, nullptr);
  ASSERT_TRUE(upgrades->IsRewardedReady());
  // The rows were filled before the ad loaded; its arrival makes them clickable.
  ASSERT_TRUE(ButtonNamed("UpgradeRow0")->interactable);
  ASSERT_TRUE(ButtonNamed("UpgradeRow0")->Click());
  EXPECT_EQ(upgrades->GetUpgradeLevel("Upgrade_size"), 1) << "granted only once the ad ends";
  const float start = player->GetTransform().LocalScale().x;
  Simulate(6.0);  // the simulated ad runs 5 s and pays
  EXPECT_EQ(upgrades->GetUpgradeLevel("Upgrade_size"), 2);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("VimmoHole-crncy", -1.0f), 0.0f) << "no coins taken";
  EXPECT_GT(player->GetTransform().LocalScale().x, start) << "the watched step grows the hole like a bought one";
  Simulate(2.0);  // the next ad, requested at the close, loads
  ASSERT_TRUE(upgrades->IsRewardedReady());
  EXPECT_TRUE(ButtonNamed("UpgradeRow0")->interactable) << "a second step can be watched for";
}

// Time levels bought in the warmup lengthen the countdown the level starts with.
TEST_F(LevelSceneTest, TimeLevelsBoughtBeforeTheStartLengthenTheCountdownOnce) {
  Load("fill=0", 1000.0f);
  auto* controller = world.FindFirst<GameController>();
  ASSERT_FLOAT_EQ(controller->TimeLeft(), 65.0f);
  ASSERT_TRUE(ButtonNamed("UpgradeRow2")->Click());
  ASSERT_TRUE(ButtonNamed("UpgradeRow2")->Click());
  ASSERT_EQ(Taloro::UpgradeSystem::UpgradeSystem::Current->GetUpgradeLevel("Upgrade_time_limit"), 3);
  ASSERT_TRUE(ButtonNamed("StartButton")->Click());
  EXPECT_NEAR(controller->TimeLeft(), 75.0f, 0.02f) << "60 s and 5 s for each of three time levels";
}

// The controller finds its review prompt in the built scene: the level that ends at the
// fourth progression level shows the review card, the third does not.
class LevelSceneReviewTest : public LevelSceneTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LevelSceneReviewTest, AFinishedLevelAsksForAReviewAtEveryFourthProgressionLevel) {
  const auto [progressionLevel, cards] = GetParam();
  Load("fill=0", 0.0f, progressionLevel);
  auto* controller = world.FindFirst<GameController>();
  EXPECT_NE(controller->_appReview.Get(), nullptr);
  EXPECT_NE(controller->Promoter(), nullptr);
  auto* review = dynamic_cast<engine::DesktopStoreReview*>(world.Find<engine::StoreReview>());
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(ButtonNamed("StartButton")->Click());
  ASSERT_TRUE(RunUntilActive("FinishButton", 80.0)) << "no rewarded ad: the time-out ends the phase";
  Simulate(1.5);  // the ticket is requested a second after the time-out
  ASSERT_TRUE(ButtonNamed("FinishButton")->Click());
  Simulate(8.0);  // nothing swallowed: the finishing scene ends after 5 s without a squeeze
  EXPECT_NE(controller->CurrentState(), Taloro::StateManagement::GameState::Finishing);
  EXPECT_EQ(review->CardsShown(), cards);
}

INSTANTIATE_TEST_SUITE_P(ProgressionLevels, LevelSceneReviewTest, testing::Values(std::pair{3, 0}, std::pair{4, 1}));

// Skipping the revive enters the finishing state at once, while the gameplay-finished panel
// still asks the player to go on; the finishing interface comes only with the finishing scene.
TEST_F(LevelSceneTest, TheFinishingInterfaceShowsWithTheFinishingSceneNotAtTheSkip) {
  Load("", 0.0f);
  auto* controller = world.FindFirst<GameController>();
  ASSERT_TRUE(ButtonNamed("StartButton")->Click());
  for (int i = 0;
       i < 90 * 60 && !(ButtonNamed("ReviveSkipButton") && ButtonNamed("ReviveSkipButton")->IsActiveAndEnabled()); ++i)
    Simulate(1.0 / 60.0);
  ASSERT_TRUE(ButtonNamed("ReviveSkipButton")->Click());
  // The panel comes once the interstitial the skip asked for has closed.
  ASSERT_TRUE(RunUntilActive("FinishButton", 8.0));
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
  EXPECT_TRUE(std::any_of(layout.items.begin(), layout.items.end(), [tapTitle](const engine::UiItem& item) {
    return item.object == tapTitle;
  })) << "the tap prompt is drawn";
}

// The player steers by dragging on the level: nothing drawn over the play area stops the drag.
TEST_F(LevelSceneTest, ADragOnThePlayAreaSteersTheHole) {
  Load("", 0.0f);
  ASSERT_TRUE(TapAt("StartButton"));
  Simulate(0.2);
  const glm::vec3 start = player->GetTransform().Position();
  const engine::UiPick pick = engine::PickUi(pointer.Layout(world), {640, 500});
  EXPECT_FALSE(pick.overUi) << (pick.item && pick.item->object ? pick.item->object->Name() : "");
  pointer.Down(world, {640, 500});
  Simulate(0.1);
  pointer.Move(world, {640, 420});
  Simulate(1.0);
  pointer.Up(world, {640, 420});
  EXPECT_GT(glm::distance(player->GetTransform().Position(), start), 2.0f);
}

// The finishing scene's clear full-screen tap area and the gauge's fading decline: both must
// take the player's presses at their drawn places, and the decline must come into view.
TEST_F(LevelSceneTest, TheTapAreaAndTheGaugesDeclineTakeThePlayersPresses) {
  Load("fill=1,latency=0.1", 0.0f);
  ASSERT_TRUE(TapAt("StartButton"));
  // A square spiral swallows enough for the finishing scene to run a while.
  const std::pair<glm::vec2, double> legs[] = {{{0, 1}, 3}, {{1, 0}, 3}, {{0, -1}, 6}, {{-1, 0}, 6}, {{0, 1}, 9}};
  for (const auto& [direction, seconds] : legs) {
    world.GetInput().SetJoystick(direction);
    Simulate(seconds);
  }
  world.GetInput().SetJoystick(glm::vec2(0.0f));
  ASSERT_TRUE(RunUntilActive("ReviveSkipButton", 90.0));
  ASSERT_TRUE(TapAt("ReviveSkipButton"));
  ASSERT_TRUE(RunUntilActive("FinishButton", 8.0));  // after the decline's interstitial
  ASSERT_TRUE(TapAt("FinishButton"));
  Simulate(0.5);
  const float before = world.GetTime().timeScale;
  ASSERT_TRUE(TapAt("TapButton"));
  EXPECT_GT(world.GetTime().timeScale, before) << "the tap sped the finishing scene up";

  // The pet eats what arrives: its eating clip opens the mouth wide and shuts it again.
  engine::Animator* pet = world.FindFirst<FinishingState>()->CurrentPetAnimator();
  ASSERT_NE(pet, nullptr);
  engine::Object* mouth = pet->GetObject().FindChild("Mouth");
  ASSERT_NE(mouth, nullptr);
  const float rest = 0.06f;
  for (int i = 0; i < 5 * 60 && pet->CurrentClip() != "Eat"; ++i) Simulate(1.0 / 60.0);
  float widest = 0.0f, narrowest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    Simulate(1.0 / 60.0);
    widest = std::max(widest, mouth->GetTransform().LocalScale().y);
    narrowest = std::min(narrowest, mouth->GetTransform().LocalScale().y);
  }
  EXPECT_EQ(pet->CurrentClip(), "Eat");
  EXPECT_GT(widest, rest * 3.0f);
  EXPECT_LT(narrowest, rest * 2.0f);

  ASSERT_TRUE(RunUntilActive("NoThanksButton", 60.0));
  EXPECT_FALSE(Visible("NoThanksButton")) << "the decline starts faded out";
  Simulate(9.5);  // 3 s before the fade, 6 s of fading in
  EXPECT_TRUE(Visible("NoThanksButton"));
  ASSERT_TRUE(TapAt("NoThanksButton"));
  EXPECT_EQ(Analytics().CountDesign("Finish_Coins_Skipped"), 1);
}

// The stored selections show on the hole at once, and the selected pet is the one the
// finishing scene animates; buying in the shop switches the hole's model.
TEST_F(LevelSceneTest, TheSelectedSkinsShowOnTheHoleAndThePetAndABuySwitchesThem) {
  Prefs().SetString("VimmoActivePetSkinID", "pet_penguin");
  Prefs().SetString("VimmoPurchasedSkinIDs", "pet_penguin");
  Prefs().SetFloat("VimmoHole-premcrncy", 30.0f);
  Load("", 0.0f);
  auto shown = [this](const std::string& prefix) {
    std::vector<std::string> on;
    for (const auto& o : world.Objects())
      if (!o->IsDestroyed() && o->Name().rfind(prefix, 0) == 0 && o->ActiveInHierarchy()) on.push_back(o->Name());
    return on;
  };
  EXPECT_EQ(shown("HoleSkin_"), (std::vector<std::string>{"HoleSkin_skin_classic"}));
  EXPECT_EQ(shown("Pet_"), (std::vector<std::string>{"Pet_pet_penguin"}));

  ASSERT_TRUE(ButtonNamed("ShopButton")->Click());
  ASSERT_TRUE(ButtonNamed("SkinRow1Buy")->Click());
  EXPECT_EQ(shown("HoleSkin_"), (std::vector<std::string>{"HoleSkin_skin_lime"}));
  EXPECT_FLOAT_EQ(Prefs().GetFloat("VimmoHole-premcrncy"), 0.0f);
}

}  // namespace

namespace {

// Where the hand is drawn on a 1280 x 720 screen, if it is.
std::optional<engine::ScreenRect> DrawnHand(const engine::World& world) {
  engine::UiLayout layout;
  engine::BuildUiLayout(world, engine::kUiReferenceResolution, layout);
  for (const engine::UiItem& item : layout.items)
    if (item.object && item.object->Name() == "HelperHand") return item.bounds;
  return std::nullopt;
}

// The hand shows under the finger while the player drags the hole, and only in gameplay;
// the drag still steers the hole, so the hand does not take the press.
TEST_F(LevelSceneTest, TheHelperHandFollowsTheFingerWhileTheHoleIsDragged) {
  Load("", 0.0f);
  auto& input = world.GetInput();
  input.SetMousePosition({300.0f, 420.0f});
  input.SetMouseButton(0, true);
  Simulate(0.2);
  EXPECT_FALSE(DrawnHand(world)) << "no hand in warmup";
  input.SetMouseButton(0, false);
  Simulate(0.1);

  ASSERT_TRUE(ButtonNamed("StartButton")->Click());
  Simulate(0.1);
  const glm::vec3 holeBefore = player->GetTransform().Position();
  input.SetMousePosition({640.0f, 500.0f});
  input.SetMouseButton(0, true);
  Simulate(0.1);
  for (const glm::vec2 p : {glm::vec2(700.0f, 480.0f), glm::vec2(820.0f, 430.0f)}) {
    input.SetMousePosition(p);
    Simulate(0.3);
    const auto hand = DrawnHand(world);
    ASSERT_TRUE(hand) << "the hand shows while dragging";
    EXPECT_NEAR(hand->Center().x, p.x, 2.0f);
    EXPECT_NEAR(hand->min.y, p.y, 2.0f) << "the fingertip is at the pointer";
  }
  EXPECT_GT(glm::length(player->GetTransform().Position() - holeBefore), 0.5f) << "the drag steered the hole";
  input.SetMouseButton(0, false);
  Simulate(0.1);
  EXPECT_FALSE(DrawnHand(world)) << "released: the hand hides";
}

}  // namespace
