/*
 * Checks when the on-screen hand appears, where it is placed and how its click animation plays.
 * Each test builds its scene through Make, which wires the hand object into the system and then
 * calls Initialize, and only afterwards sends mouse events or simulated time. The tests read the
 * result from the hand object itself: its active flag, its anchored position and its local scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "flow/state/GameStateMachine.h"
#include "lib/ui/HelperHandSystem.h"
#include "tests/lib/input/PointerFixture.h"

namespace {

using Taloro::StateManagement::GameState;

// The hand's rules on a tiny scene: the pointer fixture's ground and camera, a screen-wide
// canvas holding the hand, and the hand system initialised as a state machine would.
class HelperHandSystemTest : public testing_support::PointerFixture {
 protected:
  HelperHandSystem& Make(bool useStates, std::vector<GameState> states, bool withStateMachine) {
    world.Build([&] {
      auto& input = world.CreateObject("Input").AddComponent<Taloro::Player::PlayerInput>();
      input._type = InputType::PC;
      input._touchWorldPositionDetectionLayer = engine::LayerBit(kGroundLayer);
      if (withStateMachine) world.CreateObject("States").AddComponent<Taloro::StateManagement::GameStateMachine>();
      engine::Object& canvas = world.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::UiRect>().Stretch();
      hand = &world.CreateObject("Hand", &canvas.GetTransform());
      hand->AddComponent<engine::UiRect>();
      // The hand starts hidden, so a test that finds it active knows that the press, or the test
      // itself, switched it on.
      hand->SetActive(false);
      system = &world.CreateObject("HandSystem").AddComponent<HelperHandSystem>();
      system->_handObj = hand->SelfRef();
      system->_useActiceStates = useStates;
      system->_activeStates = std::move(states);
    });
    system->Initialize("G");
    return *system;
  }
  engine::Object* hand = nullptr;
  HelperHandSystem* system = nullptr;
};

TEST_F(HelperHandSystemTest, ShowsWhilePressedInItsStatesOnly) {
  struct Case {
    bool useStates;
    std::vector<GameState> states;
    bool shownWhilePressed;
  };
  // The state machine starts in Warmup.
  const Case cases[] = {{false, {}, true},
                        {true, {GameState::Warmup}, true},
                        {true, {GameState::Gameplay}, false},
                        {true, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.useStates << " " << c.states.size());
    Make(c.useStates, c.states, /*withStateMachine=*/true);
    EXPECT_EQ(HelperHandSystem::Current.Get(), system);
    Frames(1);
    EXPECT_FALSE(hand->ActiveSelf());
    MouseDown(ScreenOf({2, 0, 3}));
    EXPECT_EQ(hand->ActiveSelf(), c.shownWhilePressed);
    MouseUp(ScreenOf({2, 0, 3}));
    EXPECT_FALSE(hand->ActiveSelf());
    // The next case builds its own scene in the same world, so everything but the fixture's ground
    // and camera goes. Destroying a parent also destroys its children, hence the IsDestroyed check
    // for objects such as the hand under the canvas.
    for (const auto& o : world.Objects())
      if (o->Name() != "Ground" && o->Name() != "Main Camera" && !o->IsDestroyed()) world.Destroy(*o);
    Frames(1);
  }
}

TEST_F(HelperHandSystemTest, FollowsTheWorldPointUnderTheFingerAndTheOriginOverNothing) {
  Make(true, {GameState::Gameplay}, /*withStateMachine=*/false);  // no state machine: no state to check
  const float scale = engine::UiScale(kScreen);
  const glm::vec2 over = ScreenOf({2, 0, 3});
  MouseDown(over);
  EXPECT_TRUE(hand->ActiveSelf());
  // Anchored positions are in canvas units. Multiplying by the UI scale turns them into screen
  // pixels, so the tolerance is half a pixel.
  EXPECT_NEAR(glm::distance(hand->GetComponent<engine::UiRect>()->anchoredPosition * scale, over), 0.0f, 0.5f);
  // Past the ground's edge the pointer is over nothing: the hand goes to the origin's point.
  MouseMove(ScreenOf({20.3f, 0, 0}));
  EXPECT_NEAR(glm::distance(hand->GetComponent<engine::UiRect>()->anchoredPosition * scale, ScreenOf({0, 0, 0})), 0.0f,
              0.5f);
}

TEST_F(HelperHandSystemTest, ClickAnimationPunchesTheHandAndSettles) {
  Make(false, {}, false);
  // No press happens in this test, so hiding without a click is turned off to keep the hand shown.
  system->_hideWhenNotClicked = false;
  hand->SetActive(true);
  system->_punchScale = glm::vec3(0.5f);
  system->_punchDuration = 0.3f;
  system->PlayClickAnimation();
  // 0.05 s lies inside the 0.3 s punch, so the scale must differ from 1. After another 0.4 s the
  // total is 0.45 s, past the end, and the scale must be back.
  Simulate(0.05);
  EXPECT_NE(hand->GetTransform().LocalScale(), glm::vec3(1.0f));
  Simulate(0.4);
  EXPECT_NEAR(hand->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
