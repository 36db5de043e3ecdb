/*
 * Checks how a StackCreator places, hands out, resets and throws off its items in the straight and
 * the snake layout. MakeStack wires a stack with Item as its template inside one world.Build call,
 * so the settings are in place before the set-up checks run. The tests then add or take items and
 * compare counts, parents, positions and chase targets. In a straight stack the items sit in slots
 * under Content, while in a snake the first one hangs on the start location and the others follow
 * the item before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "finishing/staging/StackCreator.h"
#include "finishing/staging/StackableBase.h"
#include "tests/support/WorldFixture.h"

namespace {

class StackCreatorTest : public testing_support::WorldFixture {
 protected:
  StackCreatorTest() { world.Install(std::make_unique<engine::PhysicsWorld>(world)); }

  // Static so that it can serve as the stack's template function, which makes one new item per
  // call. The model is a child of its own, so it can fly in from elsewhere while the item already
  // stands in its slot.
  static engine::Object& Item(engine::World& w) {
    engine::Object& o = w.CreateObject("Item");
    o.AddComponent<engine::BoxCollider>();
    auto& base = o.AddComponent<StackableBase>();
    engine::Object& model = w.CreateObject("Model", &o.GetTransform());
    base._model = model.SelfRef();
    // Short enough for a flight to be over within the 0.3 seconds that the flight test simulates.
    base._moveDuration = 0.2f;
    return o;
  }

  StackCreator& MakeStack(StackType type, int columns, int capacity) {
    // The stack is created inside the lambda, so a pointer carries it out; the reference is
    // returned once Build is done.
    StackCreator* made = nullptr;
    world.Build([&] {
      engine::Object& root = world.CreateObject("Stack");
      engine::Object& start = world.CreateObject("StackStart", &root.GetTransform());
      start.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      engine::Object& content = world.CreateObject("Content", &root.GetTransform());
      auto& stack = root.AddComponent<StackCreator>();
      stack.StackStartLocation = start.SelfRef();
      stack.Content = content.SelfRef();
      stack._stackableTemplate = Item;
      stack._currentType = type;
      stack._maxHorizontalCount = columns;
      // Despite the field's name this limits the number of items and not of rows: with 2 columns
      // and a capacity of 5 the stack is full at five items.
      stack._maxVerticalCount = capacity;
      // Different axes and step sizes for columns and rows, so mixing up the two offsets would
      // give wrong positions.
      stack._horizontalOffset = {1.0f, 0.0f, 0.0f};
      stack._verticalOffset = {0.0f, 0.0f, 2.0f};
      made = &stack;
    });
    return *made;
  }

  int LiveItems() const {
    int n = 0;
    // A destroyed object can still be in the world's list, so it is left out explicitly.
    for (const auto& o : world.Objects()) n += !o->IsDestroyed() && o->Name() == "Item";
    return n;
  }
};

TEST_F(StackCreatorTest, StraightStacksFillEachRowFromTheFirstColumn) {
  auto& stack = MakeStack(StackType::Straight, 3, 10);
  stack.AddStack(7);
  ASSERT_EQ(stack.CurrentCount(), 7);
  // (column, row) of items 1..7 with 3 columns.
  const int expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
  // Column is i % 3 and row is i / 3. For i = 4 that gives column 1 and row 1, so x = 1 and, with
  // rows 2 apart, z = 2.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const glm::vec3 p = stack.Items()[i]->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(expected[i][0]));
    // The height comes from the start location, which sits at y = 1; neither offset adds to it.
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 2.0f * static_cast<float>(expected[i][1]));
    EXPECT_EQ(stack.Items()[i]->GetTransform().Parent(), &stack.Content->GetTransform());
  }
}

TEST_F(StackCreatorTest, ModelsFlyFromTheSpawnPointIntoTheirSlot) {
  auto& stack = MakeStack(StackType::Straight, 2, 4);
  stack.AddStack(1, {5.0f, 0.0f, 5.0f});
  engine::Object& model = *stack.Items()[0]->GetComponent<StackableBase>()->_model;
  // Right after the call the model is still at the spawn point, while its local offset from the
  // slot shrinks to zero during the flight.
  EXPECT_FLOAT_EQ(model.GetTransform().Position().x, 5.0f);
  Simulate(0.3);
  EXPECT_NEAR(glm::length(model.GetTransform().LocalPosition()), 0.0f, 1e-4f);
}

TEST_F(StackCreatorTest, AFullStackSpawnsNothingAndLeavesAnOfferedObjectAlone) {
  auto& stack = MakeStack(StackType::Straight, 2, 5);
  stack.AddStack(5);
  // Both forms of AddStack are tried on the full stack, with and without a spawn point, and
  // neither may leave an extra item in the world.
  stack.AddStack(1);
  stack.AddStack(3, {1.0f, 0.0f, 1.0f});
  EXPECT_EQ(stack.CurrentCount(), 5);
  EXPECT_EQ(LiveItems(), 5);

  engine::Object& loose = world.CreateObject("Loose");
  loose.GetTransform().SetPosition({9.0f, 0.0f, 9.0f});
  // The refusal has to come before the object is reparented or moved, because on false the caller
  // still holds it where it was.
  EXPECT_FALSE(stack.AddStackable(loose, glm::vec3(0.0f)));
  EXPECT_EQ(loose.GetTransform().Parent(), nullptr);
  EXPECT_EQ(loose.GetTransform().Position(), glm::vec3(9.0f, 0.0f, 9.0f));
}

TEST_F(StackCreatorTest, ZeroColumnsIsRefusedAtSetUp) {
  auto& stack = MakeStack(StackType::Straight, 0, 5);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error, "_maxHorizontalCount must be at least 1"), 1);
  // With no columns there is no slot to compute, so adding must do nothing after the one error at
  // set-up.
  stack.AddStack(2);
  EXPECT_EQ(stack.CurrentCount(), 0);
  EXPECT_EQ(LiveItems(), 0);
}

TEST_F(StackCreatorTest, SnakeItemsChaseTheOneBeforeAndKeepChasingWhenTheFirstIsTaken) {
  auto& stack = MakeStack(StackType::Snake, 1, 5);
  stack.AddStack(3, {0.0f, 0.0f, -4.0f});
  ASSERT_EQ(stack.CurrentCount(), 3);
  engine::Object* first = stack.Items()[0].Get();
  engine::Object* second = stack.Items()[1].Get();
  EXPECT_EQ(first->GetTransform().Parent(), &stack.StackStartLocation->GetTransform());
  EXPECT_EQ(second->GetComponent<StackableBase>()->CurrentTarget(), first);
  EXPECT_EQ(stack.Items()[2]->GetComponent<StackableBase>()->CurrentTarget(), second);

  // True takes the oldest item, the head of the snake. The second keeps the taken one as its
  // target and goes on following it.
  EXPECT_EQ(stack.GetAndRemoveStackable(true), first);
  EXPECT_EQ(stack.CurrentCount(), 2);
  EXPECT_EQ(second->GetComponent<StackableBase>()->CurrentTarget(), first);
  Simulate(2.0);
  EXPECT_NEAR(second->GetTransform().Position().z, first->GetTransform().Position().z, 1e-3f);
}

TEST_F(StackCreatorTest, TakingAndResetting) {
  auto& stack = MakeStack(StackType::Straight, 3, 10);
  EXPECT_EQ(stack.GetAndRemoveStackable(false), nullptr);  // empty: nothing to take
  stack.AddStack(7);
  engine::Object* top = stack.Items()[6].Get();
  // Taken from the top, so the seventh item goes and six remain.
  stack.RemoveStackable(/*destroy=*/true, /*fromBottom=*/false);
  EXPECT_TRUE(top->IsDestroyed());
  stack.SetStartingAmmo(3);
  // The reset brings six items down to three, and a frame is run before the live ones are counted.
  Frames(1);
  EXPECT_EQ(stack.CurrentCount(), 3);
  EXPECT_EQ(LiveItems(), 3);
}

TEST_F(StackCreatorTest, DropStackThrowsTheItemsLooseAndEmptiesTheStack) {
  auto& empty = MakeStack(StackType::Straight, 2, 4);
  // Dropping an empty stack must be harmless.
  empty.DropStack();
  EXPECT_EQ(empty.CurrentCount(), 0);

  auto& stack = MakeStack(StackType::Snake, 1, 4);
  stack.AddStack(3);
  std::vector<engine::Object*> items;
  // Copied beforehand, because DropStack empties the list that these references come from.
  for (const auto& r : stack.Items()) items.push_back(r.Get());
  stack.DropStack();
  EXPECT_EQ(stack.CurrentCount(), 0);
  for (engine::Object* item : items) {
    // Item adds no rigidbody, so the drop has to provide one before the item can be thrown.
    ASSERT_NE(item->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(item->GetTransform().Parent(), nullptr);
    // A target left in place would keep pulling the item along the snake while it is meant to fly
    // freely.
    EXPECT_EQ(item->GetComponent<StackableBase>()->CurrentTarget(), nullptr);
  }
  Simulate(0.1);
  EXPECT_GT(glm::length(items[0]->GetComponent<engine::Rigidbody>()->Velocity()), 0.1f);
}

}  // namespace
