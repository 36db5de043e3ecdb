/*
 * Checks the enter and exit events that 2D colliders raise as their overlap begins and ends.
 * Objects are built inside world.Build, listeners are added to the colliders, and Frames then lets
 * the world notice whatever has moved since the last frame. The wheel tests go further: pads
 * carried by a rotating body must be reported even when one frame takes them right past the
 * pointer. Their listener and the Turn method share one list of entered pads, which is cleared
 * before each turn.
 */
#include "engine/physics2d/Physics2D.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Collider2D.h"
#include "tests/support/WorldFixture.h"

namespace {

class Physics2DTest : public testing_support::WorldFixture {};

TEST_F(Physics2DTest, ABoxMovingThroughACircleEntersAndLeavesIt) {
  engine::Collider2D *box = nullptr, *circle = nullptr;
  world.Build([&] {
    box = &world.CreateObject("Box").AddComponent<engine::Collider2D>();
    box->SetBox({20, 20});
    box->GetTransform().SetPosition({-100, 0, 0});
    circle = &world.CreateObject("Circle").AddComponent<engine::Collider2D>();
    circle->SetCircle(10);
  });
  std::vector<std::string> seen;
  circle->OnTriggerEnter2D.Add([&](engine::Collider2D& o) { seen.push_back("enter " + o.GetObject().Name()); });
  circle->OnTriggerExit2D.Add([&](engine::Collider2D& o) { seen.push_back("exit " + o.GetObject().Name()); });
  int boxEnters = 0;
  box->OnTriggerEnter2D.Add([&](engine::Collider2D&) { ++boxEnters; });
  // Lets the world take in the starting positions, which are far apart and so must raise nothing.
  Frames(1);
  EXPECT_TRUE(seen.empty());
  box->GetTransform().SetPosition({0, 5, 0});
  Frames(1);
  box->GetTransform().SetPosition({300, 0, 0});  // out again within one frame
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter Box", "exit Box"}));
  // One meeting is told to both colliders, once each.
  EXPECT_EQ(boxEnters, 1);
}

// A wheel of 15 pads around a fixed pointer: however far the wheel turns in one frame, every
// pad that passes the pointer enters it once, in the order a slow turn shows.
class WheelSweepTest : public Physics2DTest, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    world.Build([&] {
      engine::Object& wheel = world.CreateObject("Wheel");
      body = &wheel.AddComponent<engine::Body2D>();
      for (int i = 0; i < 15; ++i) {
        engine::Object& pad = world.CreateObject(std::to_string(i), &wheel.GetTransform());
        // Sine gives x and cosine gives y, so pad i stands 24 × i degrees clockwise from the top:
        // pad 0 at (0, 200), right at the pointer, and pad 1 at about (81, 183). Fifteen pads fill
        // the circle. The matching negative turn keeps each box square to its radius.
        const float a = glm::radians(24.0f * static_cast<float>(i));
        pad.GetTransform().SetLocalPosition({200.0f * std::sin(a), 200.0f * std::cos(a), 0.0f});
        pad.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -24.0f * static_cast<float>(i)});
        pad.AddComponent<engine::Collider2D>().SetBox({70, 30});
      }
      auto& pointer = world.CreateObject("Pointer").AddComponent<engine::Collider2D>();
      pointer.GetTransform().SetPosition({0.0f, 200.0f, 0.0f});
      pointer.SetBox({8, 8});
      // Each pad is named after its index, so its name converts back to the number the tests
      // compare.
      pointer.OnTriggerEnter2D.Add(
          [this](engine::Collider2D& pad) { entered.push_back(std::stoi(pad.GetObject().Name())); });
    });
    Frames(1);
    // Pad 0 starts on the pointer; clearing the list here drops an entry caused by that and not by
    // turning.
    entered.clear();
  }
  // Splits the turn into equal parts, one per frame, and returns a copy of the entries, so a later
  // call that clears the list does not touch an earlier result.
  std::vector<int> Turn(float degrees, int frames) {
    entered.clear();
    for (int i = 0; i < frames; ++i) {
      body->Rotate(degrees / static_cast<float>(frames));
      Frames(1);
    }
    return entered;
  }
  engine::Body2D* body = nullptr;
  std::vector<int> entered;
};

TEST_P(WheelSweepTest, AFastFrameSkipsNoPad) {
  const float turn = -GetParam();  // clockwise, as the wheel spins
  // At most 2 degrees per frame, far less than the 24 between pads, so no pad can be skipped: 365
  // degrees take 183 frames.
  const std::vector<int> slow = Turn(turn, static_cast<int>(std::ceil(GetParam() / 2.0f)));
  // The way back enters pads too, but its result is dropped and the next call clears the list.
  Turn(-turn, static_cast<int>(std::ceil(GetParam() / 2.0f)));  // back to the start
  const std::vector<int> fast = Turn(turn, 1);
  EXPECT_EQ(fast, slow);
  // A lower bound only: 725 / 24 gives at least 30 entries, while a turn of 10 degrees may give
  // none.
  EXPECT_GE(static_cast<float>(slow.size()), std::floor(GetParam() / 24.0f)) << "a pad every 24 degrees";
}

// The angles run from less than one pad spacing to more than two full turns, where the same pad
// has to be reported more than once.
INSTANTIATE_TEST_SUITE_P(Turns, WheelSweepTest, ::testing::Values(10.0f, 50.0f, 200.0f, 365.0f, 725.0f));

TEST_F(Physics2DTest, AColliderDestroyedByAnEarlierListenerGetsNoEvent) {
  engine::Collider2D *a = nullptr, *b = nullptr;
  world.Build([&] {
    a = &world.CreateObject("A").AddComponent<engine::Collider2D>();
    b = &world.CreateObject("B").AddComponent<engine::Collider2D>();
    // Starts far away, so the overlap begins only after the listeners are in place.
    b->GetTransform().SetPosition({500, 0, 0});
  });
  int bEnters = 0;
  // Destroys B while the meeting is still being reported, before B has been told of it.
  a->OnTriggerEnter2D.Add([&](engine::Collider2D& other) { world.Destroy(other.GetObject()); });
  b->OnTriggerEnter2D.Add([&](engine::Collider2D&) { ++bEnters; });
  Frames(1);
  b->GetTransform().SetPosition({0, 0, 0});
  // More than one frame, so that an event raised late would also be counted.
  Frames(3);
  EXPECT_EQ(bEnters, 0);
}

}  // namespace
