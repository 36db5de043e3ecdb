// Hook order within a frame and the lifecycle of components: creation, enable, start,
// disable, and how switching objects off and on propagates down the hierarchy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Steps a World through frames and compares what happened, line by line and in order, with an
// expected list. Recorder components write their hooks into a Journal shared by the whole test,
// and sequences or handlers on the world's steps add lines of their own between them. Take empties
// the journal, so an expectation covers only what came after the previous Take. Hooks that run
// inside a call, such as Awake, are checked right after that call; hooks that belong to a frame
// are checked after Step. The last test counts calls instead, using small components that override
// one or two hooks.
engine::Sequence NoteEveryFrame(Journal& j, std::string line) {
  for (;;) {
    // The wait comes before the line, so nothing is written inside StartSequence itself; the first
    // line appears in the next frame's sequence pass.
    co_await engine::wait::NextFrame();
    j.Add(line);
  }
}

// Adds its line after the late hooks of a frame. The text is taken by value because the coroutine
// frame keeps using it long after the starting call has returned.
engine::Sequence NoteAtEveryEndOfFrame(Journal& j, std::string line) {
  for (;;) {
    co_await engine::wait::EndOfFrame();
    j.Add(line);
  }
}

TEST(LifecycleOrder, FrameRunsTheStagesInOrder) {
  World w;
  Journal j;
  Recorder& a = AddRecorded(w, j, "a");
  // Fixed hooks are left out by default. Here every frame length is chosen against a 0.02 s fixed
  // step, so their number is known exactly.
  a.recordFixed = true;
  EXPECT_THAT(j.Take(), ElementsAre("a:Awake", "a:OnEnable"));
  // The handler receives the length of the fixed step, not of the frame: dt is still 0.02 in the
  // last frame, which lasts 0.05 s.
  w.PhysicsStep.Add([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    j.Add("physics");
  });
  w.TweenStep.Add([&] { j.Add("tweens"); });
  a.StartSequence(NoteEveryFrame(j, "sequence"));
  a.StartSequence(NoteAtEveryEndOfFrame(j, "endOfFrame"));

  // One fixed step per frame of 0.02 s. The fixed hook of a component waits for its Start.
  w.Step(0.02f);
  // Physics steps even though no component has started yet. Start follows the fixed steps, so the
  // first a:FixedUpdate can only come in the next frame.
  EXPECT_THAT(j.Take(),
              ElementsAre("physics", "a:Start", "a:Update", "sequence", "tweens", "a:LateUpdate", "endOfFrame"));
  w.Step(0.02f);
  EXPECT_THAT(j.Take(),
              ElementsAre("a:FixedUpdate", "physics", "a:Update", "sequence", "tweens", "a:LateUpdate", "endOfFrame"));
  // 0.05 s: two fixed steps are due (0.01 s stays in the accumulator).
  w.Step(0.05f);
  // Each fixed step runs its hooks and then its own physics, so the pairs alternate. The stages
  // after them still run once, however many fixed steps were due.
  EXPECT_THAT(j.Take(), ElementsAre("a:FixedUpdate", "physics", "a:FixedUpdate", "physics", "a:Update", "sequence",
                                    "tweens", "a:LateUpdate", "endOfFrame"));
}

TEST(LifecycleOrder, DestructionComesAfterEverythingElseInTheFrame) {
  World w;
  Journal j;
  Recorder& a = AddRecorded(w, j, "a");
  Recorder& b = AddRecorded(w, j, "b");
  // The end-of-frame line has to come from b, because destroying a would also stop any sequence
  // running on a.
  b.StartSequence(NoteAtEveryEndOfFrame(j, "b:endOfFrame"));
  w.Step(kFrame);
  j.Take();

  // b was added after a and updates after it, so a has already had its Update in this frame when
  // it is destroyed.
  b.onUpdate = [&](Recorder&) { w.Destroy(a.GetObject()); };
  w.Step(kFrame);
  // OnDisable runs inside the Destroy call, right after the b:Update line, and a gets no
  // LateUpdate. Only OnDestroy waits, until even the end-of-frame sequences have run.
  EXPECT_THAT(j.Take(),
              ElementsAre("a:Update", "b:Update", "a:OnDisable", "b:LateUpdate", "b:endOfFrame", "a:OnDestroy"));
}

TEST(LifecycleOrder, InputIsReadAfterTheFixedStepsAndBeforeStart) {
  World w;
  Journal j;
  Recorder& a = AddRecorded(w, j, "a");
  a.recordFixed = true;
  // Gets a past its Start; otherwise its fixed hook would be held back in the frame under test and
  // "fixed up" would never be written.
  w.Step(0.02f);
  // Builds an action that notes whether Space went down in this frame, as seen from the hook it is
  // installed in. Only the pointer to the text is copied, so callers must pass string literals.
  auto noteKey = [&](const char* where) {
    return [&j, where](Recorder& r) {
      j.Add(std::string(where) + (r.GetInput().GetKeyDown(engine::Key::Space) ? " down" : " up"));
    };
  };
  a.onFixedUpdate = noteKey("fixed");
  a.onUpdate = noteKey("update");
  // Added after the first frame so that its Start falls in the same frame as the key press.
  Recorder& late = AddRecorded(w, j, "late");
  late.onStart = noteKey("start");
  j.Take();

  // The key is set between frames, yet the fixed hook still sees it up: the press becomes visible
  // only when the frame reads its input, after the fixed steps and before Start.
  w.GetInput().SetKey(engine::Key::Space, true);
  w.Step(0.02f);
  EXPECT_THAT(j.Take(), ElementsAre("a:FixedUpdate", "fixed up", "late:Start", "start down", "a:Update", "update down",
                                    "late:Update", "a:LateUpdate", "late:LateUpdate"));
}

TEST(LifecycleCreation, InstantiateRunsAwakeAndEnableInsideTheCall) {
  World w;
  Journal j;
  const engine::Template tmpl = [&](World& world) -> Object& {
    Object& root = world.CreateObject("root");
    root.AddComponent<Recorder>(j, "root");
    Object& child = world.CreateObject("child", &root.GetTransform());
    child.AddComponent<Recorder>(j, "child");
    // Marks the end of the builder. Its place ahead of both Awake lines shows that the hooks were
    // held back until the whole tree existed.
    j.Add("built");
    return root;
  };
  Object& parent = w.CreateObject("parent");
  // An offset parent tells world from local placement: if {1, 2, 3} were taken as local, the
  // object would end up at x = 11 instead of 1.
  parent.GetTransform().SetPosition({10, 0, 0});
  Object& o = w.Instantiate(tmpl, {1, 2, 3}, engine::EulerToQuat({0, 90, 0}), &parent.GetTransform());
  // Awake and OnEnable run as a pair for one object before the next object wakes, root first. A
  // child has therefore not woken yet when its root's OnEnable runs.
  EXPECT_THAT(j.Take(), ElementsAre("built", "root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"));
  EXPECT_EQ(o.GetTransform().Parent(), &parent.GetTransform());
  const glm::vec3 p = o.GetTransform().Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  EXPECT_NEAR(o.GetTransform().EulerAngles().y, 90, 1e-3);

  w.Step(kFrame);
  // Start works differently from Awake and OnEnable: every pending Start runs before the first
  // Update, so in Update both objects can count on the other having started.
  EXPECT_THAT(j.Take(), ElementsAre("root:Start", "child:Start", "root:Update", "child:Update", "root:LateUpdate",
                                    "child:LateUpdate"));
}

TEST(LifecycleCreation, InstanceMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  World w;
  Journal j;
  Recorder& spawner = AddRecorded(w, j, "spawner");
  w.Step(kFrame);
  j.Take();
  const engine::Template tmpl = [&](World& world) -> Object& {
    Object& o = world.CreateObject("made");
    o.AddComponent<Recorder>(j, "made");
    return o;
  };
  spawner.onUpdate = [&](Recorder& self) {
    self.GetWorld().Instantiate(tmpl);
    // Limits the test to one instance. It comes last because it destroys the lambda that is
    // running, captures included; tmpl and j must not be used through it afterwards.
    self.onUpdate = nullptr;
  };
  w.Step(kFrame);
  // The new object wakes inside the Instantiate call but gets no Start, Update or LateUpdate in
  // this frame, although the late stage was still to come.
  EXPECT_THAT(j.Take(), ElementsAre("spawner:Update", "made:Awake", "made:OnEnable", "spawner:LateUpdate"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(),
              ElementsAre("made:Start", "spawner:Update", "made:Update", "spawner:LateUpdate", "made:LateUpdate"));
}

TEST(LifecycleCreation, BuildDefersHooksUntilItEnds) {
  World w;
  Journal j;
  w.Build([&] {
    AddRecorded(w, j, "first");
    Recorder& second = AddRecorded(w, j, "second");
    second.SetEnabled(false);  // disabled: Awake still runs, OnEnable does not
    Object& off = w.CreateObject("off");
    // Switched off before the component is added, so the object is already inactive when Build
    // decides which hooks to run.
    off.SetActive(false);
    off.AddComponent<Recorder>(j, "off");
    EXPECT_THAT(j.lines, IsEmpty());
  });
  // The order is that of creation. "off" is missing altogether, since an object that is not active
  // does not even get Awake.
  EXPECT_THAT(j.Take(), ElementsAre("first:Awake", "first:OnEnable", "second:Awake"));

  // The inactive object wakes when switched on, and starts with the next frame.
  w.FindObject("off")->SetActive(true);
  EXPECT_THAT(j.Take(), ElementsAre("off:Awake", "off:OnEnable"));
  w.Step(kFrame);
  // "second" has no lines here: it woke but was never enabled, so neither Start nor the per-frame
  // hooks reach it.
  EXPECT_THAT(j.Take(), ElementsAre("first:Start", "off:Start", "first:Update", "off:Update", "first:LateUpdate",
                                    "off:LateUpdate"));
}

TEST(LifecycleCreation, BuildSeesTheFinalHierarchyWhenItEnds) {
  World w;
  Journal j;
  w.Build([&] {
    Recorder& early = AddRecorded(w, j, "early");
    Object& laterParent = w.CreateObject("laterParent");
    laterParent.SetActive(false);
    // "early" was active when its component was added and becomes inactive only through this move.
    // Deciding on its hooks at creation time would wake it wrongly.
    early.GetTransform().SetParent(&laterParent.GetTransform());
    AddRecorded(w, j, "free");
  });
  EXPECT_THAT(j.Take(), ElementsAre("free:Awake", "free:OnEnable"));
  EXPECT_FALSE(w.FindObject("early")->ActiveInHierarchy());
  // Switching the parent on delivers the Awake still owed to "early", inside this call.
  w.FindObject("laterParent")->SetActive(true);
  EXPECT_THAT(j.Take(), ElementsAre("early:Awake", "early:OnEnable"));
}

TEST(LifecycleCreation, ComponentDisabledInAwakeStartsOnlyOnceEnabled) {
  World w;
  Journal j;
  Recorder* r = nullptr;
  w.Build([&] {
    r = &AddRecorded(w, j, "r");
    // The action can be installed after the component was added only because Build holds Awake
    // back. Outside Build, Awake would already have run inside AddRecorded.
    r->onAwake = [](Recorder& self) { self.SetEnabled(false); };
  });
  w.RunFrames(3);
  // Disabling itself in Awake suppresses the OnEnable that would have followed, and three frames
  // pass without a Start.
  EXPECT_THAT(j.Take(), ElementsAre("r:Awake"));

  r->SetEnabled(true);
  EXPECT_THAT(j.Take(), ElementsAre("r:OnEnable"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("r:Start", "r:Update", "r:LateUpdate"));
  r->SetEnabled(false);
  r->SetEnabled(true);
  w.Step(kFrame);
  // Start happens once in a component's life: going off and on again gives OnDisable and OnEnable,
  // but the next frame goes straight to Update.
  EXPECT_THAT(j.Take(), ElementsAre("r:OnDisable", "r:OnEnable", "r:Update", "r:LateUpdate"));
}

TEST(LifecycleCreation, ComponentDisabledBeforeItsFirstFrameSkipsStartUntilEnabledAgain) {
  World w;
  Journal j;
  Recorder& r = AddRecorded(w, j, "r");
  // Outside Build the component woke and was enabled inside AddRecorded, so disabling it here
  // produces a matching OnDisable.
  r.SetEnabled(false);
  w.RunFrames(2);
  EXPECT_THAT(j.Take(), ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));
  r.SetEnabled(true);
  w.Step(kFrame);
  // The Start that never ran is still owed, and is made good in the first frame after enabling,
  // ahead of Update.
  EXPECT_THAT(j.Take(), ElementsAre("r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
}

TEST(LifecycleCreation, ComponentAddedToALiveObjectWakesAtOnce) {
  World w;
  Journal j;
  Object& o = w.CreateObject("o");
  w.Step(kFrame);
  o.AddComponent<Recorder>(j, "added");
  EXPECT_THAT(j.Take(), ElementsAre("added:Awake", "added:OnEnable"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("added:Start", "added:Update", "added:LateUpdate"));
}

TEST(LifecycleCreation, ComponentAddedToAnInactiveObjectWaitsForActivation) {
  World w;
  Journal j;
  Object& parent = w.CreateObject("parent");
  parent.SetActive(false);
  AddRecorded(w, j, "child", &parent.GetTransform());
  w.Step(kFrame);
  EXPECT_THAT(j.lines, IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(j.Take(), ElementsAre("child:Awake", "child:OnEnable"));
}

TEST(LifecycleActivation, SwitchingOffRunsDisableDownTheHierarchyAndOnAgainRunsEnable) {
  World w;
  Journal j;
  Recorder& root = AddRecorded(w, j, "root");
  Recorder& child = AddRecorded(w, j, "child", &root.GetTransform());
  AddRecorded(w, j, "grandchild", &child.GetTransform());
  Recorder& offChild = AddRecorded(w, j, "offChild", &root.GetTransform());
  // This child is off by its own switch, so the later switching of root must neither disable it a
  // second time nor turn it on.
  offChild.GetObject().SetActive(false);
  w.Step(kFrame);
  j.Take();

  root.GetObject().SetActive(false);
  // Parents come before their children, and the hooks have all run when SetActive returns.
  // offChild is absent because it was disabled already.
  EXPECT_THAT(j.Take(), ElementsAre("root:OnDisable", "child:OnDisable", "grandchild:OnDisable"));
  EXPECT_FALSE(child.GetObject().ActiveInHierarchy());
  // ActiveSelf is the object's own switch and stays true; ActiveInHierarchy also depends on the
  // parents. That difference lets the child come back with root.
  EXPECT_TRUE(child.GetObject().ActiveSelf());
  EXPECT_FALSE(child.IsActiveAndEnabled());
  w.RunFrames(2);
  EXPECT_THAT(j.lines, IsEmpty());

  root.GetObject().SetActive(true);
  EXPECT_THAT(j.Take(), ElementsAre("root:OnEnable", "child:OnEnable", "grandchild:OnEnable"));
  EXPECT_FALSE(offChild.GetObject().ActiveInHierarchy());
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("root:Update", "child:Update", "grandchild:Update", "root:LateUpdate",
                                    "child:LateUpdate", "grandchild:LateUpdate"));
}

TEST(LifecycleActivation, SwitchingOffStopsTheSequencesOfTheSubtree) {
  World w;
  Journal j;
  Recorder& root = AddRecorded(w, j, "root");
  Recorder& child = AddRecorded(w, j, "child", &root.GetTransform());
  engine::SequenceHandle h = child.StartSequence(NoteEveryFrame(j, "tick"));
  w.Step(kFrame);
  EXPECT_EQ(j.Count("tick"), 1);
  root.GetObject().SetActive(false);
  // The handle reads as ended as soon as SetActive returns, without waiting for a frame.
  EXPECT_FALSE(h.IsRunning());
  root.GetObject().SetActive(true);
  j.Take();
  w.RunFrames(3);
  // Switching the object on again does not revive its sequences; a component that wants one has to
  // start it anew.
  EXPECT_EQ(j.Count("tick"), 0);
}

TEST(LifecycleActivation, ReparentingUnderAnInactiveParentDisables) {
  World w;
  Journal j;
  Object& off = w.CreateObject("off");
  off.SetActive(false);
  Recorder& r = AddRecorded(w, j, "r");
  j.Take();
  // Moving under an inactive parent changes the effective state without touching the object's own
  // switch, and the hooks run inside SetParent.
  r.GetTransform().SetParent(&off.GetTransform());
  EXPECT_THAT(j.Take(), ElementsAre("r:OnDisable"));
  r.GetTransform().SetParent(nullptr);
  EXPECT_THAT(j.Take(), ElementsAre("r:OnEnable"));
}

TEST(LifecycleActivation, FocusReachesActiveEnabledComponentsOnChange) {
  World w;
  Journal j;
  AddRecorded(w, j, "on");
  Recorder& disabled = AddRecorded(w, j, "disabled");
  disabled.SetEnabled(false);
  Recorder& inactive = AddRecorded(w, j, "inactive");
  inactive.GetObject().SetActive(false);
  j.Take();
  w.SetFocus(false);
  // A repeated value is not a change, so this call must add no second Focus0 line.
  w.SetFocus(false);
  w.SetFocus(true);
  EXPECT_THAT(j.Take(), ElementsAre("on:Focus0", "on:Focus1"));
}

// The world only calls the per-frame, late and fixed hooks a class overrides; an override
// inherited from an intermediate base class counts.
struct Counts {
  int update = 0, late = 0, fixed = 0;
};
class LateOnly : public engine::Component {
 public:
  explicit LateOnly(Counts& c) : _c(&c) {}
  void LateUpdate() override { ++_c->late; }

 private:
  Counts* _c;
};
class FixedOnly : public engine::Component {
 public:
  explicit FixedOnly(Counts& c) : _c(&c) {}
  void FixedUpdate() override { ++_c->fixed; }

 private:
  Counts* _c;
};
class UpdatingBase : public engine::Component {
 public:
  explicit UpdatingBase(Counts& c) : _c(&c) {}
  void Update() override { ++_c->update; }

 protected:
  // Protected so that the derived class below can count its late calls in the same tally.
  Counts* _c;
};
// Declares only LateUpdate itself; its Update override sits one level up. Checking just the most
// derived class for overrides would miss it.
class InheritsUpdate : public UpdatingBase {
 public:
  using UpdatingBase::UpdatingBase;
  void LateUpdate() override { ++_c->late; }
};

TEST(LifecycleHooks, EachOverriddenHookIsCalledAndOnlyThose) {
  World w;
  Counts late, fixed, inherited;
  Object& o = w.CreateObject("o");
  o.AddComponent<LateOnly>(late);
  o.AddComponent<FixedOnly>(fixed);
  o.AddComponent<InheritsUpdate>(inherited);
  w.RunFrames(5, 0.02f);  // one fixed step each; the first frame's comes before Start
  EXPECT_EQ(late.late, 5);
  EXPECT_EQ(late.update + late.fixed, 0);
  // Five frames give five fixed steps, but the first falls before Start and is skipped: 5 - 1 = 4.
  // Update and LateUpdate come after Start and lose nothing, hence 5.
  EXPECT_EQ(fixed.fixed, 4);
  EXPECT_EQ(fixed.update + fixed.late, 0);
  EXPECT_EQ(inherited.update, 5);
  EXPECT_EQ(inherited.late, 5);
}

}  // namespace
}  // namespace enginetest
