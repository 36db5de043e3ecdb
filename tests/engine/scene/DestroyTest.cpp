// Deferred destruction: handles test absent at once, destroy hooks run at the end of the
// frame, memory goes after it, and destroying from inside hooks and events is safe.
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Ref;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Destroy, HandlesTestAbsentAtOnceAndHooksWaitForTheEndOfTheFrame) {
  World w;
  Journal j;
  int freed = 0;
  Recorder& parent = AddRecorded(w, j, "parent", nullptr, &freed);
  Recorder& child = AddRecorded(w, j, "child", &parent.GetTransform(), &freed);
  const Ref<Object> parentRef = parent.GetObject().SelfRef();
  const Ref<Object> childRef = RefOf(&child.GetObject());
  const Ref<Recorder> childComponent = engine::RefOf(&child);
  w.Step(kFrame);
  j.Take();

  w.Destroy(parent.GetObject());
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(childComponent.Get(), nullptr);
  EXPECT_EQ(w.FindObject("child"), nullptr);
  EXPECT_EQ(w.FindFirst<Recorder>(), nullptr);
  EXPECT_THAT(j.Take(), ElementsAre("parent:OnDisable", "child:OnDisable"));
  EXPECT_EQ(freed, 0);

  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("parent:OnDestroy", "child:OnDestroy"));
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Destroy, DestroyingTwiceRunsTheHooksOnce) {
  World w;
  Journal j;
  Recorder& r = AddRecorded(w, j, "r");
  j.Take();
  w.Destroy(r.GetObject());
  w.Destroy(r.GetObject());
  w.Destroy(r);
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("r:OnDisable", "r:OnDestroy"));
}

TEST(Destroy, DestroyingALaterComponentInUpdateSkipsItsUpdate) {
  World w;
  Journal j;
  Recorder& a = AddRecorded(w, j, "a");
  Recorder& b = AddRecorded(w, j, "b");
  w.Step(kFrame);
  j.Take();
  a.onUpdate = [&](Recorder&) { w.Destroy(b.GetObject()); };
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("a:Update", "b:OnDisable", "a:LateUpdate", "b:OnDestroy"));
}

TEST(Destroy, ObjectCanDestroyItselfInUpdate) {
  World w;
  Journal j;
  int freed = 0;
  Recorder& a = AddRecorded(w, j, "a", nullptr, &freed);
  w.Step(kFrame);
  j.Take();
  a.onUpdate = [](Recorder& self) {
    self.GetWorld().Destroy(self.GetObject());
    // Still safe to touch until the end of the frame.
    EXPECT_TRUE(self.IsDestroyed());
    EXPECT_EQ(self.GetObject().Name(), "a");
  };
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("a:Update", "a:OnDisable", "a:OnDestroy"));
  EXPECT_EQ(freed, 1);
}

TEST(Destroy, DestroyingInsideOnDestroyIsHandledInTheSameFrame) {
  World w;
  Journal j;
  int freed = 0;
  Recorder& a = AddRecorded(w, j, "a", nullptr, &freed);
  Recorder& b = AddRecorded(w, j, "b", nullptr, &freed);
  a.onDestroy = [&](Recorder&) { w.Destroy(b.GetObject()); };
  j.Take();
  w.Destroy(a.GetObject());
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("a:OnDisable", "b:Start", "b:Update", "b:LateUpdate", "a:OnDestroy", "b:OnDisable",
                                    "b:OnDestroy"));
  EXPECT_EQ(freed, 2);
}

TEST(Destroy, DestroyingInsideAnEventRaiseIsSafe) {
  World w;
  Journal j;
  Recorder& a = AddRecorded(w, j, "a");
  Recorder& b = AddRecorded(w, j, "b");
  engine::Event<> ev;
  ev.Add([&] { w.Destroy(a.GetObject()); });
  ev.Add([&] { w.Destroy(b.GetObject()); });
  ev.Add([&] { j.Add("third listener"); });
  j.Take();
  ev.Raise();
  EXPECT_THAT(j.Take(), ElementsAre("a:OnDisable", "b:OnDisable", "third listener"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("a:OnDestroy", "b:OnDestroy"));
}

TEST(Destroy, ComponentAloneLeavesItsObjectRunning) {
  World w;
  Journal j;
  int freed = 0;
  Object& o = w.CreateObject("o");
  Recorder& keep = o.AddComponent<Recorder>(j, "keep");
  Recorder& gone = o.AddComponent<Recorder>(j, "gone", &freed);
  w.Step(kFrame);
  j.Take();
  w.Destroy(gone);
  EXPECT_EQ(o.GetComponent<Recorder>(), &keep);
  EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("gone:OnDisable", "keep:Update", "keep:LateUpdate", "gone:OnDestroy"));
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(o.Components().size(), 1u);
}

TEST(Destroy, ComponentAndItsObjectInTheSameFrameGetOneOnDestroy) {
  World w;
  Journal j;
  Recorder& r = AddRecorded(w, j, "r");
  j.Take();
  w.Destroy(r);
  w.Destroy(r.GetObject());
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("r:OnDisable", "r:OnDestroy"));
}

TEST(Destroy, NeverWokenComponentsGetNoDestroyHook) {
  World w;
  Journal j;
  Object& off = w.CreateObject("off");
  off.SetActive(false);
  off.AddComponent<Recorder>(j, "off");
  w.Destroy(off);
  w.Step(kFrame);
  EXPECT_THAT(j.lines, IsEmpty());
  EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST(Destroy, ComponentAddedToADyingObjectIsBornDestroyed) {
  World w;
  Journal j;
  int freed = 0;
  Recorder& r = AddRecorded(w, j, "r");
  Ref<Recorder> late;
  r.onDestroy = [&](Recorder& self) {
    late = engine::RefOf(&self.GetObject().AddComponent<Recorder>(j, "late", &freed));
  };
  j.Take();
  w.Destroy(r.GetObject());
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("r:OnDisable", "r:OnDestroy"));
  EXPECT_FALSE(late);
  EXPECT_EQ(freed, 1);
}

TEST(Destroy, ChildrenAttachedAfterTheCallGoWithTheParent) {
  World w;
  Journal j;
  int freed = 0;
  Object& parent = w.CreateObject("parent");
  Recorder& moved = AddRecorded(w, j, "moved", nullptr, &freed);
  w.Destroy(parent);
  // Created under, or moved under, an object that is already on its way out.
  Recorder& created = AddRecorded(w, j, "created", &parent.GetTransform(), &freed);
  moved.GetTransform().SetParent(&parent.GetTransform());
  const Ref<Recorder> createdRef = engine::RefOf(&created);
  j.Take();
  w.Step(kFrame);
  EXPECT_FALSE(createdRef);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(w.ObjectCount(), 0u);
  EXPECT_EQ(j.Count("moved:OnDestroy"), 1);
  EXPECT_EQ(j.Count("created:OnDestroy"), 1);
}

// Destroyed children leave their live parents, one or many in a frame, and the children
// left keep their order.
TEST(Destroy, DestroyedChildrenLeaveTheirLiveParents) {
  struct Case {
    std::vector<std::string> destroyed;
    std::vector<std::string> leftUnderFirst, leftUnderSecond;
  };
  const Case cases[] = {
      {{"a"}, {"b", "c", "d"}, {"x", "y"}},
      {{"b", "d"}, {"a", "c"}, {"x", "y"}},
      {{"d", "a", "y"}, {"b", "c"}, {"x"}},
      {{"a", "b", "c", "d", "x", "y"}, {}, {}},
  };
  for (const Case& c : cases) {
    World w;
    Object& first = w.CreateObject("first");
    Object& second = w.CreateObject("second");
    for (const char* name : {"a", "b", "c", "d"}) w.CreateObject(name, &first.GetTransform());
    for (const char* name : {"x", "y"}) w.CreateObject(name, &second.GetTransform());
    for (const std::string& name : c.destroyed) w.Destroy(*w.FindObject(name));
    w.Step(kFrame);
    auto children = [](const Object& o) {
      std::vector<std::string> names;
      for (const engine::Transform* t : o.GetTransform().Children()) names.push_back(t->GetObject().Name());
      return names;
    };
    EXPECT_EQ(children(first), c.leftUnderFirst) << c.destroyed.size() << " destroyed";
    EXPECT_EQ(children(second), c.leftUnderSecond) << c.destroyed.size() << " destroyed";
    EXPECT_EQ(w.ObjectCount(), 2 + c.leftUnderFirst.size() + c.leftUnderSecond.size());
  }
}

// What is left after destroying objects from the middle, over several frames, keeps its
// order everywhere: the objects, the frame hooks, and searches by type (asked for before,
// so the kept answers are the ones updated). Enough destroyed, the gaps are squeezed.
TEST(Destroy, WhatIsLeftKeepsItsOrder) {
  struct Case {
    const char* what;
    int objects;
    int every;   ///< destroy each object whose number is a multiple of this...
    int rounds;  ///< ...spread over this many frames
  };
  const Case cases[] = {
      {"a few from the middle", 20, 7, 1},
      {"a third, over frames", 300, 3, 3},
      {"all but the first", 150, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal j;
    int freed = 0;  // before the world: the survivors are freed with it
    World w;
    std::vector<Recorder*> all;
    for (int i = 0; i < c.objects; ++i) all.push_back(&AddRecorded(w, j, std::to_string(i), nullptr, &freed));
    w.Step(kFrame);
    ASSERT_EQ(w.FindAll<Recorder>().size(), all.size());
    std::vector<std::string> left;
    int destroyed = 0;
    for (int round = 0; round < c.rounds; ++round) {
      for (int i = 1; i < c.objects; ++i)
        if (i % c.every == 0 && (i / c.every) % c.rounds == round) {
          w.Destroy(all[i]->GetObject());
          ++destroyed;
        }
      w.Step(kFrame);
      ASSERT_EQ(freed, destroyed);
    }
    for (int i = 0; i < c.objects; ++i)
      if (i == 0 || i % c.every != 0) left.push_back(std::to_string(i));
    // New ones join at the end.
    AddRecorded(w, j, "new");
    left.push_back("new");

    std::vector<std::string> objects, found;
    for (const auto& o : w.Objects()) objects.push_back(o->Name());
    for (Recorder* r : w.FindAll<Recorder>()) found.push_back(r->Name());
    EXPECT_EQ(objects, left);
    EXPECT_EQ(found, left);
    EXPECT_EQ(w.ObjectCount(), left.size());
    EXPECT_EQ(w.FindFirst<Recorder>(), all[0]);
    EXPECT_EQ(w.FindObject(std::to_string(c.every)), nullptr);

    w.Step(kFrame);
    j.Take();
    w.Step(kFrame);
    std::vector<std::string> updates;
    for (const std::string& line : j.Take())
      if (line.ends_with(":Update")) updates.push_back(line.substr(0, line.size() - 7));
    EXPECT_EQ(updates, left);
  }
}

// A component destroyed on its own leaves the searches while its object and the object's
// other components stay, in place; one added to an older object afterwards takes its place
// in load order.
TEST(Destroy, ComponentAloneLeavesTheSearchesInOrder) {
  World w;
  Journal j;
  Object& first = w.CreateObject("first");
  Recorder& gone = first.AddComponent<Recorder>(j, "gone");
  first.AddComponent<Recorder>(j, "kept");
  AddRecorded(w, j, "second");
  w.Step(kFrame);
  ASSERT_EQ(w.FindAll<Recorder>().size(), 3u);
  w.Destroy(gone);
  w.Step(kFrame);
  first.AddComponent<Recorder>(j, "added");
  std::vector<std::string> found;
  for (Recorder* r : w.FindAll<Recorder>()) found.push_back(r->Name());
  EXPECT_THAT(found, ElementsAre("kept", "added", "second"));
  EXPECT_EQ(w.ObjectCount(), 2u);
}

// Made and destroyed in the same frame, from a hook: gone from every search at once and
// freed at the end of that frame, while what it was made next to runs on.
TEST(Destroy, ObjectMadeAndDestroyedInOneFrame) {
  World w;
  Journal j;
  int freed = 0;
  Recorder& maker = AddRecorded(w, j, "maker");
  w.Step(kFrame);
  ASSERT_EQ(w.FindAll<Recorder>().size(), 1u);
  bool made = false;
  maker.onUpdate = [&](Recorder&) {
    if (std::exchange(made, true)) return;
    Recorder& brief = AddRecorded(w, j, "brief", nullptr, &freed);
    EXPECT_EQ(w.FindAll<Recorder>().size(), 2u);
    w.Destroy(brief.GetObject());
    EXPECT_EQ(w.FindAll<Recorder>().size(), 1u);
  };
  j.Take();
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("maker:Update", "brief:Awake", "brief:OnEnable", "brief:OnDisable",
                                    "maker:LateUpdate", "brief:OnDestroy"));
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(w.ObjectCount(), 1u);
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("maker:Update", "maker:LateUpdate"));
}

// A scene builder that destroys one of its own objects: it is freed with the old scene,
// and only what is left of the new one wakes.
TEST(Destroy, ObjectDestroyedWhileItsSceneIsBuilt) {
  World w;
  Journal j;
  int freed = 0;
  w.RegisterScene("s", [&](World& world) {
    Recorder& dropped = AddRecorded(world, j, "dropped", nullptr, &freed);
    AddRecorded(world, j, "kept");
    world.Destroy(dropped.GetObject());
    return engine::Status::Ok();
  });
  ASSERT_TRUE(w.LoadSceneNow("s").ok());
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(w.ObjectCount(), 1u);
  EXPECT_THAT(j.Take(), ElementsAre("kept:Awake", "kept:OnEnable"));
}

TEST(Destroy, WorldTeardownLeavesHandlesAbsent) {
  Ref<Object> ref;
  {
    World w;
    ref = w.CreateObject("o").SelfRef();
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace enginetest
