// Scene-hierarchy chores: activation, turning, child walks, destruction, transform resets,
// relative positions, and logging a container.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "lib/util/Helpers.h"

namespace {

using Taloro::Helpers;

// Compares each axis separately with a small tolerance, because world positions and directions
// pass through rotations and rarely come out exact.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets its own world, so objects left behind by one test cannot be seen by the next.
class HelpersScene : public ::testing::Test {
 protected:
  engine::World world;

  // Without a parent the object is created at the top level of the world.
  engine::Object& Make(const std::string& name, engine::Object* parent = nullptr) {
    return world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  }
};

TEST_F(HelpersScene, EnableAndDisableSwitchTheObject) {
  engine::Object& o = Make("o");
  Helpers::Disable(o);
  EXPECT_FALSE(o.ActiveSelf());
  Helpers::Enable(o);
  EXPECT_TRUE(o.ActiveSelf());
}

TEST_F(HelpersScene, LookAtYTurnsAboutTheVerticalOnly) {
  engine::Object& o = Make("o");
  engine::Transform& t = o.GetTransform();
  t.SetPosition({1, 5, 1});
  t.SetEulerAngles({30, 0, 10});  // a tilt that the turn must drop
  Helpers::LookAtY(t, glm::vec3(4, -20, 5));
  // The offset to the point is (3, -25, 4). Dropping the height leaves (3, 0, 4) of length 5, so
  // the forward direction is (0.6, 0, 0.8).
  ExpectNear(t.Forward(), {0.6f, 0, 0.8f});
  ExpectNear(t.Up(), {0, 1, 0});
  ExpectNear(t.Position(), {1, 5, 1});

  engine::Object& target = Make("target");
  target.GetTransform().SetPosition({1, 100, -3});
  Helpers::LookAtY(t, target.GetTransform());
  // The Transform overload must ignore height as well: the offset (0, 95, -4) flattens to straight
  // along negative z.
  ExpectNear(t.Forward(), {0, 0, -1});
  ExpectNear(t.Up(), {0, 1, 0});
}

TEST_F(HelpersScene, ForeachVisitsTheDirectChildrenInOrder) {
  engine::Object& root = Make("root");
  engine::Object& a = Make("a", &root);
  // A child of a child, there to show that the walk does not descend: "a1" must not appear among
  // the visited names.
  Make("a1", &a);
  Make("b", &root);
  Make("c", &root);
  engine::Object& elsewhere = Make("elsewhere");
  std::vector<std::string> visited;
  // The callback moves each child away while the walk is running. Walking the live child list by
  // index would skip "b" once "a" had left.
  Helpers::Foreach(root.GetTransform(), [&](engine::Transform& child) {
    visited.push_back(child.GetObject().Name());
    child.SetParent(&elsewhere.GetTransform());  // the walk keeps going over the original children
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

// The optional last argument stops the loop after the first element. Leaving it out acts like
// false, and an empty list makes no call in either case.
TEST(HelpersMyForeach, RunsOnEachElementOrOnlyTheFirst) {
  const std::vector<int> items{3, 1, 4, 1, 5};
  std::vector<int> seen;
  Helpers::MyForeach(items, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, items);
  seen.clear();
  Helpers::MyForeach(
      items, [&](int v) { seen.push_back(v); }, false);
  EXPECT_EQ(seen, items);
  seen.clear();
  Helpers::MyForeach(
      items, [&](int v) { seen.push_back(v); }, true);
  EXPECT_EQ(seen, std::vector<int>{3});
  seen.clear();
  Helpers::MyForeach(
      std::vector<int>{}, [&](int v) { seen.push_back(v); }, true);
  EXPECT_TRUE(seen.empty());

  std::vector<int> doubled{1, 2};
  // Elements reach the callback by reference, so it can change the container in place.
  Helpers::MyForeach(doubled, [](int& v) { v *= 2; });
  EXPECT_EQ(doubled, (std::vector<int>{2, 4}));
}

// Writes its object's name into the test's vector when it is disabled, which makes the order of
// destruction visible. It holds only a pointer, so the vector must still exist whenever OnDisable
// runs.
struct DisableRecorder : engine::Component {
  explicit DisableRecorder(std::vector<std::string>& log) : order(&log) {}
  void OnDisable() override { order->push_back(GetObject().Name()); }
  std::vector<std::string>* order;
};

TEST_F(HelpersScene, DestroyChildrenGoesFromTheLastChildToTheFirst) {
  std::vector<std::string> order;
  engine::Object& root = Make("root");
  for (const char* name : {"a", "b", "c"}) Make(name, &root).AddComponent<DisableRecorder>(order);
  engine::Object& grandchild = Make("b1", root.FindChild("b"));
  world.Step(1.0f / 60.0f);

  Helpers::DestroyChildren(root.GetTransform());
  // The disable calls come during DestroyChildren itself, before another step, and run from the
  // last child to the first.
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  // Descendants are marked destroyed together with their parent, while the root that was passed in
  // stays alive.
  EXPECT_TRUE(grandchild.IsDestroyed());
  EXPECT_FALSE(root.IsDestroyed());
  // The child list is checked only after a step, unlike the destroyed flags, which are already
  // set.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

class HelpersReset : public HelpersScene {
 protected:
  // Members are initialised in the order they are declared, after the base class has built the
  // world. Each object must therefore stay below the one it names as its parent.
  engine::Object& parent = Make("parent");
  engine::Object& child = Make("child", &parent);
  engine::Object& grandchild = Make("grandchild", &child);
  engine::Object& greatGrandchild = Make("greatGrandchild", &grandchild);

  void SetUp() override {
    // The parent is moved, turned and scaled so that local and world values differ below it. With
    // a plain parent, a reset that mixed up the two would pass unnoticed.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    for (engine::Object* o : {&child, &grandchild, &greatGrandchild}) {
      o->GetTransform().SetLocalPosition({1, 2, 3});
      o->GetTransform().SetLocalEulerAngles({10, 20, 30});
      o->GetTransform().SetLocalScale({3, 3, 3});
    }
  }

  // A reset puts the position at the world origin but makes rotation and scale neutral in local
  // terms. Under a turned or scaled parent the object therefore still shows the parent's rotation
  // and scale.
  static void ExpectReset(const engine::Transform& t) {
    ExpectNear(t.Position(), {0, 0, 0});
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1, 1, 1));
  }
  static void ExpectUntouched(const engine::Transform& t) {
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, 3));
    // Angles are compared with a tolerance because they are converted to a rotation and back,
    // while position and scale must equal what was stored.
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
    EXPECT_EQ(t.LocalScale(), glm::vec3(3, 3, 3));
  }
};

TEST_F(HelpersReset, ResetTransformationResetsOnlyWhatIsAsked) {
  engine::Transform& t = child.GetTransform();
  // The three flags stand for position, rotation and scale, in that order.
  Helpers::ResetTransformation(t, true, false, false);
  ExpectNear(t.Position(), {0, 0, 0});  // world position, under a moved parent
  ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
  EXPECT_EQ(t.LocalScale(), glm::vec3(3, 3, 3));

  engine::Transform& g = grandchild.GetTransform();
  Helpers::ResetTransformation(g, false, true, false);
  EXPECT_EQ(g.LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(g.LocalRotation(), glm::quat(1, 0, 0, 0));  // local, though the parent is turned
  EXPECT_EQ(g.LocalScale(), glm::vec3(3, 3, 3));

  engine::Transform& gg = greatGrandchild.GetTransform();
  Helpers::ResetTransformation(gg, false, false, true);
  EXPECT_EQ(gg.LocalPosition(), glm::vec3(1, 2, 3));
  ExpectNear(gg.LocalEulerAngles(), {10, 20, 30});
  EXPECT_EQ(gg.LocalScale(), glm::vec3(1, 1, 1));

  // With no flags given, all three parts are reset.
  Helpers::ResetTransformation(parent.GetTransform());
  ExpectReset(parent.GetTransform());
}

TEST_F(HelpersReset, ResetChildTransformationsTouchesDirectChildrenOnly) {
  engine::Object& sibling = Make("sibling", &parent);
  Helpers::ResetChildTransformations(parent.GetTransform(), false);
  ExpectReset(child.GetTransform());
  ExpectReset(sibling.GetTransform());
  // The grandchild's local values stay as they were, although it moves in the world along with its
  // parent.
  ExpectUntouched(grandchild.GetTransform());
  // The transform passed in is only the starting point. It keeps its own position.
  EXPECT_EQ(parent.GetTransform().LocalPosition(), glm::vec3(10, 0, 0));
}

TEST_F(HelpersReset, RecursiveResetGoesParentBeforeChildren) {
  // Were a child reset before its parent, moving the parent afterwards would carry the child
  // away from the origin again.
  Helpers::ResetChildTransformations(parent.GetTransform(), true);
  ExpectReset(child.GetTransform());
  ExpectReset(grandchild.GetTransform());
  // The deepest level shows the order best: its world position stays at the origin only if every
  // ancestor below the starting point was already in place.
  ExpectReset(greatGrandchild.GetTransform());
  EXPECT_EQ(parent.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(HelpersReset, RecursiveResetHonoursTheFlags) {
  // Position and rotation are off and scale is on. The choice has to be handed down through each
  // level of the recursion, so all three generations are checked.
  Helpers::ResetChildTransformations(parent.GetTransform(), true, false, false, true);
  for (engine::Object* o : {&child, &grandchild, &greatGrandchild}) {
    EXPECT_EQ(o->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    ExpectNear(o->GetTransform().LocalEulerAngles(), {10, 20, 30});
    EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
  }
}

TEST_F(HelpersScene, RelativeLocalPositionSumsLocalPositionsUpToTheParent) {
  engine::Object& root = Make("root");
  root.GetTransform().SetLocalPosition({1000, 1000, 0});
  engine::Object& segment = Make("segment", &root);
  segment.GetTransform().SetLocalPosition({0, -100, 0});
  engine::Object& slot = Make("slot", &segment);
  slot.GetTransform().SetLocalPosition({5, -30, 1});
  engine::Object& stranger = Make("stranger");

  const engine::Transform* slotT = &slot.GetTransform();
  // The slot's (5, -30, 1) plus the segment's (0, -100, 0) gives (5, -130, 1). The named parent's
  // own (1000, 1000, 0) is left out.
  EXPECT_EQ(Helpers::RelativeLocalPosition(slotT, &root.GetTransform()), glm::vec3(5, -130, 1));
  EXPECT_EQ(Helpers::RelativeLocalPosition(slotT, &segment.GetTransform()), glm::vec3(5, -30, 1));
  // Starting at the parent itself, or from a null transform, leaves nothing to add and gives zero.
  EXPECT_EQ(Helpers::RelativeLocalPosition(slotT, slotT), glm::vec3(0, 0, 0));
  EXPECT_EQ(Helpers::RelativeLocalPosition(nullptr, &root.GetTransform()), glm::vec3(0, 0, 0));
  // Not an ancestor: the walk runs to the top.
  EXPECT_EQ(Helpers::RelativeLocalPosition(slotT, &stranger.GetTransform()), glm::vec3(1005, 870, 1));
}

TEST(HelpersLogContents, LogsPrefixJsonAndSuffix) {
  engine::Log log;
  Helpers::LogContents(std::vector<int>{3, 1, 2}, "Pool: ", ".", log);
  // A map is logged as a JSON object with its keys in sorted order, while a vector becomes a JSON
  // array.
  Helpers::LogContents(std::map<std::string, int>{{"a", 1}, {"b", 2}}, "", "", log);
  Helpers::LogContents(std::vector<std::string>{}, "[", "]", log);
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "Pool: [3,1,2].");
  EXPECT_EQ(log.Lines()[1].text, R"({"a":1,"b":2})");
  // The outer brackets are the prefix and suffix, the inner pair is the empty array.
  EXPECT_EQ(log.Lines()[2].text, "[[]]");
}

TEST_F(HelpersScene, ScaledSphereRadiusTakesTheLargestWorldScaleAndNeverVanishes) {
  struct Case {
    glm::vec3 parentScale;
    glm::vec3 scale;
    float radius;
    float expected;
  };
  // The radius is multiplied by the largest absolute world scale of the three axes. In the third
  // case the parent's 2 times -3 gives 6, and 6 * 0.5 = 3. A scale of zero would give no radius at
  // all, so the result is held at 0.01.
  for (const Case& c : {Case{{1, 1, 1}, {1, 1, 1}, 0.5f, 0.5f}, Case{{1, 1, 1}, {2, 1, 1}, 0.5f, 1.0f},
                        Case{{2, 2, 2}, {1, -3, 1}, 0.5f, 3.0f}, Case{{1, 1, 1}, {0, 0, 0}, 0.5f, 0.01f}}) {
    auto& parent = Make("Parent");
    parent.GetTransform().SetLocalScale(c.parentScale);
    auto& ball = Make("Ball", &parent);
    ball.GetTransform().SetLocalScale(c.scale);
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(c.radius);
    EXPECT_FLOAT_EQ(Helpers::GetScaledSphereRadius(sphere), c.expected) << c.scale.x << " " << c.scale.y;
  }
}

TEST_F(HelpersScene, ClearAndSetAlphaKeepTheRestOfTheColour) {
  auto& o = Make("Ui");
  auto& label = o.AddComponent<engine::Label>("Score");
  label.color = {0.2f, 0.4f, 0.6f, 1.0f};
  auto& image = o.AddComponent<engine::Image>();
  image.color = {0.1f, 0.3f, 0.5f, 1.0f};
  auto& rend = o.AddComponent<engine::MeshRenderer>();
  rend.EditMaterial().color = {0.5f, 0.1f, 1.0f, 1.0f};

  // Clearing empties the text only. The colour set above has to survive it, which the check after
  // SetAlpha confirms.
  Helpers::Clear(label);
  EXPECT_EQ(label.Text(), "");
  Helpers::SetAlpha(label, 0.25f);
  Helpers::SetAlpha(image, 0.5f);
  EXPECT_EQ(label.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
  EXPECT_EQ(image.color, glm::vec4(0.1f, 0.3f, 0.5f, 0.5f));
  // A renderer has its colour in the material, so the change is read back from there. The float
  // form leaves the other three channels exactly as they were.
  Helpers::SetAlpha(rend, 0.75f);
  EXPECT_EQ(rend.GetMaterial().color, glm::vec4(0.5f, 0.1f, 1.0f, 0.75f));
  // The byte form stores the colour in whole 1/255 steps: 127.5 and 25.5 are cut down.
  Helpers::SetAlpha(rend, std::uint8_t{51});
  EXPECT_NEAR(rend.GetMaterial().color.x, 127.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(rend.GetMaterial().color.y, 25.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(rend.GetMaterial().color.z, 1.0f, 1e-6f);
  // The byte alpha counts in steps of 1/255, so 51 / 255 = 0.2.
  EXPECT_NEAR(rend.GetMaterial().color.w, 0.2f, 1e-6f);
}

}  // namespace
