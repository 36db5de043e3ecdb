// Deferred destruction: handles test absent at once, destroy hooks run at the end of the
// frame, memory goes after it, and destroying from inside hooks and events is safe.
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

TEST(Destroy, DestroyedChildLeavesItsLiveParent) {
  World w;
  Object& parent = w.CreateObject("parent");
  Object& a = w.CreateObject("a", &parent.GetTransform());
  w.CreateObject("b", &parent.GetTransform());
  w.Destroy(a);
  w.Step(kFrame);
  ASSERT_EQ(parent.GetTransform().ChildCount(), 1u);
  EXPECT_EQ(parent.GetTransform().Child(0).GetObject().Name(), "b");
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
