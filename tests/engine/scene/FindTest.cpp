// Look-ups: the first component of a type in the loaded scenes, and components on an
// object, its children and its ancestors.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::World;

class Marker : public engine::Component {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};
class SpecialMarker : public Marker {
 public:
  using Marker::Marker;
};

TEST(FindFirst, ReturnsTheFirstInLoadOrderSkippingWhatIsNotLive) {
  World w;
  Object& inactive = w.CreateObject("inactive");
  inactive.AddComponent<Marker>(1);
  inactive.SetActive(false);
  Object& disabled = w.CreateObject("disabled");
  disabled.AddComponent<Marker>(2).SetEnabled(false);
  Object& destroyed = w.CreateObject("destroyed");
  destroyed.AddComponent<Marker>(3);
  w.Destroy(destroyed);
  Object& first = w.CreateObject("first");
  first.AddComponent<Marker>(4);
  Object& second = w.CreateObject("second");
  second.AddComponent<Marker>(5);

  ASSERT_NE(w.FindFirst<Marker>(), nullptr);
  EXPECT_EQ(w.FindFirst<Marker>()->id, 4);
  EXPECT_EQ(w.FindFirst<Marker>(true)->id, 1);
  EXPECT_EQ(w.FindAll<Marker>().size(), 2u);
  EXPECT_EQ(w.FindAll<Marker>(true).size(), 4u);  // never the destroyed one
  EXPECT_EQ(w.FindFirst<SpecialMarker>(), nullptr);
}

TEST(FindFirst, FindsDerivedTypes) {
  World w;
  w.CreateObject("o").AddComponent<SpecialMarker>(7);
  ASSERT_NE(w.FindFirst<Marker>(), nullptr);
  EXPECT_EQ(w.FindFirst<Marker>()->id, 7);
}

TEST(FindFirst, DoesNotSeeObjectsWhileTheyAreBeingBuilt) {
  World w;
  w.Build([&] {
    w.CreateObject("building").AddComponent<Marker>(1);
    EXPECT_EQ(w.FindFirst<Marker>(), nullptr);
    EXPECT_EQ(w.FindFirst<Marker>(true), nullptr);
  });
  EXPECT_NE(w.FindFirst<Marker>(), nullptr);
}

// The world keeps what it found by type between searches: additions and frees after a
// search must show in the next one, in load order.
TEST(FindAll, KeepsLoadOrderAsComponentsComeAndGo) {
  World w;
  Object& a = w.CreateObject("a");
  a.AddComponent<Marker>(1);
  Object& b = w.CreateObject("b");
  b.AddComponent<Marker>(2);
  auto ids = [&] {
    std::vector<int> out;
    for (const Marker* m : w.FindAll<Marker>()) out.push_back(m->id);
    return out;
  };
  ASSERT_EQ(ids(), (std::vector<int>{1, 2}));
  b.AddComponent<SpecialMarker>(3);  // on the newest object
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  a.AddComponent<Marker>(4);  // on an older one: before b's in load order
  EXPECT_EQ(ids(), (std::vector<int>{1, 4, 2, 3}));
  EXPECT_EQ(w.FindFirst<SpecialMarker>()->id, 3);
  w.Destroy(*a.GetComponent<Marker>());
  w.Destroy(b);
  w.Step(1.0f / 60.0f);  // freed at the end of the frame
  EXPECT_EQ(ids(), (std::vector<int>{4}));
  EXPECT_EQ(w.FindFirst<SpecialMarker>(), nullptr);
  w.CreateObject("c").AddComponent<Marker>(5);
  EXPECT_EQ(ids(), (std::vector<int>{4, 5}));
}

// GetComponent keeps its answers per type: each step changes the object after a question
// and asks again, so a kept answer that went stale shows as the wrong id (or a read of a
// freed component under the sanitizers).
TEST(GetComponent, KeptAnswersFollowAddedDestroyedAndFreedComponents) {
  World w;
  Object& o = w.CreateObject("o");
  Marker* first = nullptr;
  Marker* second = nullptr;
  const auto idOf = [&]() { return o.GetComponent<Marker>() ? o.GetComponent<Marker>()->id : -1; };
  const auto specialOf = [&]() { return o.GetComponent<SpecialMarker>() ? o.GetComponent<SpecialMarker>()->id : -1; };
  struct Step {
    const char* what;
    std::function<void()> change;
    int marker;   // id GetComponent<Marker> answers after the change, -1 for none
    int special;  // the same for SpecialMarker
  };
  const std::vector<Step> steps = {
      {"nothing yet", [] {}, -1, -1},
      {"added after a null answer", [&] { first = &o.AddComponent<Marker>(1); }, 1, -1},
      {"a second one stays behind the first", [&] { second = &o.AddComponent<SpecialMarker>(2); }, 1, 2},
      {"the first destroyed: the next live one", [&] { w.Destroy(*first); }, 2, 2},
      {"the first freed at the end of the frame", [&] { w.Step(1.0f / 60.0f); }, 2, 2},
      {"the second destroyed and freed", [&] { w.Destroy(*second), w.Step(1.0f / 60.0f); }, -1, -1},
      {"a new one after the frees", [&] { o.AddComponent<SpecialMarker>(3); }, 3, 3},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(idOf(), step.marker) << step.what;
    EXPECT_EQ(specialOf(), step.special) << step.what;
  }
}

class FindFixture : public ::testing::Test {
 protected:
  World w;
  Object& root = w.CreateObject("root");
  Object& child = w.CreateObject("child", &root.GetTransform());
  Object& grandchild = w.CreateObject("grandchild", &child.GetTransform());
  Object& sibling = w.CreateObject("sibling", &root.GetTransform());
};

TEST_F(FindFixture, InChildrenIsSelfFirstThenDepthFirstAndActiveOnlyUnlessAsked) {
  grandchild.AddComponent<Marker>(3);
  sibling.AddComponent<Marker>(4);
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 3);
  root.AddComponent<Marker>(1);
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 3u);

  child.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 3u);
  EXPECT_EQ(child.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(child.GetComponentInChildren<Marker>(true)->id, 3);
}

TEST_F(FindFixture, InParentIsSelfFirstThenAncestors) {
  root.AddComponent<Marker>(1);
  EXPECT_EQ(grandchild.GetComponentInParent<Marker>()->id, 1);
  child.AddComponent<Marker>(2);
  EXPECT_EQ(grandchild.GetComponentInParent<Marker>()->id, 2);
  grandchild.AddComponent<Marker>(3);
  EXPECT_EQ(grandchild.GetComponentInParent<Marker>()->id, 3);
  EXPECT_EQ(sibling.GetComponentInParent<SpecialMarker>(), nullptr);
}

TEST_F(FindFixture, FindChildSearchesDeeperLevelsAndSkipsDestroyed) {
  EXPECT_EQ(root.FindChild("grandchild"), &grandchild);
  EXPECT_EQ(root.FindChild("root"), nullptr);
  EXPECT_EQ(root.FindChild("nobody"), nullptr);
  w.Destroy(grandchild);
  EXPECT_EQ(root.FindChild("grandchild"), nullptr);
}

}  // namespace
}  // namespace enginetest
