// Scene loads: asynchronous activation, objects that survive, unknown scenes and builders
// that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Status;
using engine::World;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Registers three small scenes and checks what loading them does to the objects already in the
// world. A load names a scene, its builder creates objects through the World, and the returned
// Status decides whether the new scene replaces the old one or is taken back. LoadSceneNow reports
// through a Status, while LoadSceneAsync hands out a load object to be watched while frames are
// stepped. The tests judge the outcome by looking objects up by name, counting them, and reading
// the hook lines left in the journal.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    w.RegisterScene("first", [this](World& world) {
      AddRecorded(world, j, "first.a");
      AddRecorded(world, j, "first.b");
      return Status::Ok();
    });
    w.RegisterScene("second", [this](World& world) {
      AddRecorded(world, j, "second.a");
      return Status::Ok();
    });
    // Creates objects first and fails afterwards, so a failed load has something to take back,
    // both at the root and below an object that must stay.
    w.RegisterScene("broken", [this](World& world) {
      AddRecorded(world, j, "broken.a");
      // A child placed under an object of the scene that stays.
      if (Object* keep = world.FindObject("first.a")) AddRecorded(world, j, "broken.child", &keep->GetTransform());
      return Status::Fail("assets/scenes/broken.json: missing \"objects\"");
    });
  }
  World w;
  Journal j;
};

TEST_F(SceneFixture, AsyncLoadIsDoneAfterAFrameAndReplacesTheScene) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  w.Step(kFrame);
  EXPECT_EQ(w.ActiveSceneName(), "first");
  // A reference that turns false once its object is gone, so the end of the old scene can be
  // observed without touching the object.
  const engine::Ref<Object> old = w.FindObject("first.a")->SelfRef();
  std::vector<std::string> activated;
  // Subscribed after "first" was loaded, so the list should hold "second" alone.
  w.SceneActivated.Add([&](const std::string& name) { activated.push_back(name); });
  j.Take();

  const auto load = w.LoadSceneAsync("second");
  // The request alone changes nothing: the old objects are still there, no hook has run and
  // progress stands at 0 until a frame is stepped.
  EXPECT_FALSE(load->IsDone());
  EXPECT_FALSE(load->Failed());
  EXPECT_EQ(load->Progress(), 0.0f);
  EXPECT_TRUE(old);
  EXPECT_THAT(j.lines, IsEmpty());

  w.Step(kFrame);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(load->Progress(), 1.0f);
  EXPECT_FALSE(old);
  EXPECT_EQ(w.FindObject("first.b"), nullptr);
  EXPECT_NE(w.FindObject("second.a"), nullptr);
  EXPECT_EQ(w.ActiveSceneName(), "second");
  EXPECT_THAT(activated, ElementsAre("second"));
  // The old scene goes before the new one wakes; the new one starts in the same frame.
  EXPECT_THAT(j.Take(), ElementsAre("first.a:OnDisable", "first.b:OnDisable", "first.a:OnDestroy", "first.b:OnDestroy",
                                    "second.a:Awake", "second.a:OnEnable", "second.a:Start", "second.a:Update",
                                    "second.a:LateUpdate"));
  // Only second.a is left; the two objects of the first scene are really gone, not just switched
  // off.
  EXPECT_EQ(w.ObjectCount(), 1u);
}

TEST_F(SceneFixture, LoadRequestedDuringAFrameActivatesInALaterOne) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  std::shared_ptr<engine::SceneLoad> load;
  auto& a = *w.FindObject("first.a")->GetComponent<Recorder>();
  a.onUpdate = [&](Recorder& self) {
    // The check on load keeps a further Update of first.a from making a second request and
    // replacing the one being watched.
    if (!load) load = self.GetWorld().LoadSceneAsync("second");
  };
  w.Step(kFrame);
  ASSERT_TRUE(load);
  // The frame that made the request finishes with its own scene; the switch belongs to the next
  // Step.
  EXPECT_FALSE(load->IsDone());
  EXPECT_NE(w.FindObject("first.a"), nullptr);
  w.Step(kFrame);
  EXPECT_TRUE(load->IsDone());
}

TEST_F(SceneFixture, SurvivorsAndTheirChildrenStay) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  Object& keeper = w.CreateObject("keeper");
  Object& keeperChild = w.CreateObject("keeperChild", &keeper.GetTransform());
  w.DontDestroyOnLoad(keeperChild);  // marks the whole tree, from its root
  const auto keeperRef = keeper.SelfRef();
  const auto childRef = keeperChild.SelfRef();
  // The returned load object is dropped on purpose: the load goes ahead without anyone holding on
  // to it.
  w.LoadSceneAsync("second");
  w.Step(kFrame);
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(childRef);
  EXPECT_EQ(w.FindObject("first.a"), nullptr);
  // Still a survivor at the next load.
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  // The mark outlasts the load it was set for. By now keeper has lived through two scene changes
  // without being marked again.
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(w.FindObject("second.a"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneIsLoggedAndReportedWithoutTouchingTheScene) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  j.Take();
  const auto load = w.LoadSceneAsync("nowhere");
  // An unknown name fails inside the request, before any frame, and counts as failed rather than
  // done.
  EXPECT_TRUE(load->Failed());
  EXPECT_FALSE(load->IsDone());
  EXPECT_THAT(load->Error(), HasSubstr("nowhere"));
  EXPECT_EQ(w.GetLog().Count(engine::LogLevel::Error, "nowhere"), 1);
  // Steps once more to show that the refused request leaves nothing behind that would act later.
  w.Step(kFrame);
  EXPECT_NE(w.FindObject("first.a"), nullptr);
  EXPECT_EQ(w.ActiveSceneName(), "first");

  // The same name through the other call: the failure is reported to this caller too, but adds no
  // second line to the log.
  const Status now = w.LoadSceneNow("nowhere");
  EXPECT_FALSE(now.ok());
  EXPECT_THAT(now.error(), HasSubstr("nowhere"));
  EXPECT_EQ(w.GetLog().Count(engine::LogLevel::Error, "nowhere"), 1) << "the same failure is logged once";
}

TEST_F(SceneFixture, FailingBuilderLeavesTheOldSceneUntouchedAndIsLogged) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  w.Step(kFrame);
  // Held as a plain reference across the load, which works only because a failed load leaves the
  // old objects in place.
  Object& firstA = *w.FindObject("first.a");
  j.Take();

  const auto load = w.LoadSceneAsync("broken");
  w.Step(kFrame);
  EXPECT_TRUE(load->Failed());
  EXPECT_FALSE(load->IsDone());
  EXPECT_THAT(load->Error(), HasSubstr("assets/scenes/broken.json: missing \"objects\""));
  EXPECT_EQ(w.GetLog().Count(engine::LogLevel::Error, "assets/scenes/broken.json: missing \"objects\""), 1);
  EXPECT_EQ(w.ActiveSceneName(), "first");
  EXPECT_EQ(w.FindObject("broken.a"), nullptr);
  EXPECT_EQ(w.FindObject("broken.child"), nullptr);
  // The builder had put broken.child under first.a. Taking the scene back must also detach it from
  // objects that stay.
  EXPECT_EQ(firstA.GetTransform().ChildCount(), 0u);
  // Nothing of the broken scene ever woke; the old scene ran its frame as usual.
  EXPECT_THAT(j.Take(), ElementsAre("first.a:Update", "first.b:Update", "first.a:LateUpdate", "first.b:LateUpdate"));
  // first.a and first.b, with nothing left over from the broken scene.
  EXPECT_EQ(w.ObjectCount(), 2u);
  w.RunFrames(2);
  EXPECT_EQ(j.Count("first.a:Update"), 2);
}

TEST_F(SceneFixture, FailingBuilderGivesBackOldObjectsItMovedUnderNewOnes) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  w.RegisterScene("thief", [](World& world) {
    Object& holder = world.CreateObject("holder");
    // While a scene is being built the old objects can still be found and moved. If holder were
    // removed with first.b still under it, the old object would be lost too.
    world.FindObject("first.b")->GetTransform().SetParent(&holder.GetTransform());
    return Status::Fail("thief.json: bad");
  });
  EXPECT_FALSE(w.LoadSceneNow("thief").ok());
  Object* b = w.FindObject("first.b");
  ASSERT_NE(b, nullptr);
  // first.b had no parent before the load, so being given back means standing at the root again.
  EXPECT_EQ(b->GetTransform().Parent(), nullptr);
  EXPECT_EQ(w.FindObject("holder"), nullptr);
  w.RunFrames(2);
  EXPECT_EQ(j.Count("first.b:Update"), 2);
}

TEST_F(SceneFixture, LoadingWhileObjectsAreBeingBuiltFails) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  // Starts out as Ok, so the failure checked below can only have come from the call inside Build.
  Status inside = Status::Ok();
  w.Build([&] { inside = w.LoadSceneNow("second"); });
  EXPECT_FALSE(inside.ok());
  EXPECT_EQ(w.ActiveSceneName(), "first");
  EXPECT_NE(w.FindObject("first.a"), nullptr);
  // The refusal is logged with the name of the requested scene, not just returned.
  EXPECT_EQ(w.GetLog().Count(engine::LogLevel::Error, "second"), 1);
}

TEST_F(SceneFixture, LoadingNowFromInsideAHookIsSafe) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  w.Step(kFrame);
  auto& a = *w.FindObject("first.a")->GetComponent<Recorder>();
  a.onUpdate = [](Recorder& self) {
    // Clearing the action destroys the lambda while it runs. That does no harm here because it
    // captures nothing and goes on using only its parameter.
    self.onUpdate = nullptr;
    EXPECT_TRUE(self.GetWorld().LoadSceneNow("second").ok());
    // The component counts as destroyed once the load returns, yet it can still be read: its
    // memory has to last until its own hook is finished.
    EXPECT_TRUE(self.IsDestroyed());
  };
  j.Take();
  w.Step(kFrame);
  // first.b was destroyed before its turn, so it gets no Update.
  EXPECT_EQ(j.Count("first.b:Update"), 0);
  EXPECT_EQ(j.Count("first.a:OnDestroy"), 1);
  EXPECT_EQ(j.Count("second.a:Awake"), 1);
  EXPECT_EQ(w.FindObject("first.a"), nullptr);
  w.Step(kFrame);
  EXPECT_EQ(w.ObjectCount(), 1u);
  // One Update over two frames: a scene activated in the middle of the Update stage is not updated
  // in that same frame.
  EXPECT_EQ(j.Count("second.a:Update"), 1);
}

TEST_F(SceneFixture, FailingBuilderFromInsideAHookIsSafe) {
  ASSERT_TRUE(w.LoadSceneNow("first").ok());
  w.Step(kFrame);
  auto& a = *w.FindObject("first.a")->GetComponent<Recorder>();
  a.onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    EXPECT_FALSE(self.GetWorld().LoadSceneNow("broken").ok());
  };
  j.Take();
  w.Step(kFrame);
  // Unlike after a successful load, first.b is still there and gets its turn in the interrupted
  // frame.
  EXPECT_EQ(j.Count("first.b:Update"), 1);
  EXPECT_EQ(w.ObjectCount(), 2u);
}

}  // namespace
}  // namespace enginetest
