// Timed sequences: the first step inside the start call, every kind of wait, stopping
// (by handle, all, with the object), and sequences that start, await or stop others.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/scene/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Sequence;
using engine::SequenceHandle;
using engine::World;
namespace wait = engine::wait;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Counts its destruction: a coroutine frame holding one is gone when the count goes up.
struct FrameGuard {
  explicit FrameGuard(int& n) : count(&n) {}
  // A copy would raise the count a second time for the same coroutine frame.
  FrameGuard(const FrameGuard&) = delete;
  ~FrameGuard() { ++*count; }
  int* count;
};

// Writes one line inside the start call and then one per frame, without ever ending by itself. The
// tag is copied into the coroutine frame, which outlives the argument.
Sequence Ticker(Journal& j, std::string tag) {
  j.Add(tag + " start");
  for (;;) {
    co_await wait::NextFrame();
    j.Add(tag + " tick");
  }
}

// The flag is written through a reference after the starting call has returned, so it has to
// outlive the wait.
Sequence WaitSecondsThenMark(double seconds, bool& resumed) {
  co_await wait::Seconds(seconds);
  resumed = true;
}

class SequenceFixture : public ::testing::Test {
 protected:
  /// Steps until the flag is set; the number of frames it took (or -1).
  int FramesUntil(const bool& flag, int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      w.Step(kFrame);
      if (flag) return frames;
    }
    // Giving up after the limit turns a sequence that never resumes into a failed comparison
    // instead of a test that hangs.
    return -1;
  }
  World w;
  Journal j;
  // Declared after the world and the journal because its initialiser uses both.
  Recorder& owner = AddRecorded(w, j, "owner");
};

TEST_F(SequenceFixture, FirstStepRunsInsideTheStartCall) {
  // Drops the owner's Awake and OnEnable lines, so that only the start call is seen.
  j.Take();
  const SequenceHandle h = owner.StartSequence(Ticker(j, "t"));
  EXPECT_THAT(j.Take(), ElementsAre("t start"));
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(w.RunningSequenceCount(), 1u);
  w.RunFrames(3);
  EXPECT_EQ(j.Count("t tick"), 3);
}

TEST_F(SequenceFixture, SequenceThatNeverWaitsIsDoneAtOnce) {
  bool ran = false;
  // The flag comes in as a parameter, not as a capture. Parameters are kept in the coroutine
  // frame, while captures stay in the lambda object, which a suspended sequence may outlive. The
  // other coroutine lambdas here do the same.
  auto quick = [](bool& flag) -> Sequence {
    flag = true;
    co_return;
  };
  const SequenceHandle h = owner.StartSequence(quick(ran));
  EXPECT_TRUE(ran);
  // The sequence ran to its end inside StartSequence, so the handle was already finished when it
  // was returned.
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(w.RunningSequenceCount(), 0u);
}

// At 60 frames a second the wait takes seconds * 60 / timeScale frames, but never less than one.
struct SecondsCase {
  double seconds;
  float timeScale;
  int frames;  // frames after the start until it resumes
};

class SecondsWait : public SequenceFixture, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsWait, ResumesOnTheFirstFrameTheGameTimeReachesTheWait) {
  const SecondsCase c = GetParam();
  // Moves the clock away from zero, so a wait measured from the start of the world instead of the
  // start of the sequence would end too early.
  w.RunFrames(3);
  w.SetTimeScale(c.timeScale);
  bool resumed = false;
  owner.StartSequence(WaitSecondsThenMark(c.seconds, resumed));
  // Holds for waits of zero and below as well: they do not resume inside the start call but take
  // one frame.
  EXPECT_FALSE(resumed);
  EXPECT_EQ(FramesUntil(resumed), c.frames);
}

// For example 0.5 s at normal speed is 30 frames and at double speed 15, and 1 s at four times the
// speed is 15 too. The positive waits end exactly on a frame, so rounding in the summed frame
// times must not cost an extra one.
INSTANTIATE_TEST_SUITE_P(Sequence, SecondsWait,
                         ::testing::Values(SecondsCase{0.5, 1.0f, 30}, SecondsCase{0.0, 1.0f, 1},
                                           SecondsCase{-1.0, 1.0f, 1}, SecondsCase{1.0 / 60.0, 1.0f, 1},
                                           SecondsCase{0.1, 1.0f, 6}, SecondsCase{2.0, 1.0f, 120},
                                           SecondsCase{0.5, 2.0f, 15}, SecondsCase{1.0, 4.0f, 15}));

TEST_F(SequenceFixture, SecondsStartedInsideUpdateCountFromThatFrame) {
  bool resumed = false;
  owner.onUpdate = [&](Recorder& self) {
    self.StartSequence(WaitSecondsThenMark(0.5, resumed));
    self.onUpdate = nullptr;
  };
  w.Step(kFrame);
  EXPECT_FALSE(resumed);
  // The frame in which the wait began does not count towards it: 30 full frames follow, as for a
  // sequence started between frames.
  EXPECT_EQ(FramesUntil(resumed), 30);
}

TEST_F(SequenceFixture, SecondsWaitForTheStoppedClockRealSecondsDoNot) {
  bool game = false, real = false;
  auto realWait = [](bool& flag) -> Sequence {
    co_await wait::RealSeconds(0.5);
    flag = true;
  };
  w.SetTimeScale(0.0f);
  owner.StartSequence(WaitSecondsThenMark(0.5, game));
  owner.StartSequence(realWait(real));
  // Real seconds ignore the time scale but still come from the frame lengths passed to Step, 30 *
  // 1/60 = 0.5, and not from a clock on the wall.
  EXPECT_EQ(FramesUntil(real), 30);
  w.RunFrames(100);
  EXPECT_FALSE(game);
  w.SetTimeScale(1.0f);
  // The 130 frames with the clock stopped counted for nothing, so the whole half second is still
  // ahead.
  EXPECT_EQ(FramesUntil(game), 30);
}

TEST_F(SequenceFixture, NextFrameFromInsideUpdateResumesTheFrameAfter) {
  owner.onUpdate = [&](Recorder& self) {
    self.StartSequence(Ticker(j, "t"));
    self.onUpdate = nullptr;
  };
  j.Take();
  w.Step(kFrame);
  // Sequences run after Update in the same frame, yet this one must not tick there: a wait for the
  // next frame begun in Update skips the pass that follows.
  EXPECT_THAT(j.Take(), ElementsAre("owner:Start", "owner:Update", "t start", "owner:LateUpdate"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("owner:Update", "t tick", "owner:LateUpdate"));
}

TEST_F(SequenceFixture, UntilIsCheckedAtOnceThenOncePerFrame) {
  int checks = 0;
  bool flag = false, resumed = false;
  auto waitFlag = [](std::function<bool()> condition, bool& done) -> Sequence {
    co_await wait::Until(std::move(condition));
    done = true;
  };
  owner.StartSequence(waitFlag(
      [&] {
        ++checks;
        return true;
      },
      resumed));
  // The first check is made inside the start call; when it holds, the sequence does not suspend at
  // all.
  EXPECT_TRUE(resumed);
  EXPECT_EQ(checks, 1);

  checks = 0;
  resumed = false;
  owner.StartSequence(waitFlag(
      [&] {
        ++checks;
        return flag;
      },
      resumed));
  EXPECT_EQ(checks, 1);
  w.RunFrames(2);
  // One check at the start and one in each of the two frames.
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(resumed);
  // Set in Update: the sequences that run after the per-frame hooks see it the same frame.
  owner.onUpdate = [&](Recorder&) { flag = true; };
  w.Step(kFrame);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(checks, 4);
  w.RunFrames(2);
  // Once it has held, the condition is not asked again.
  EXPECT_EQ(checks, 4);
}

TEST_F(SequenceFixture, ConditionThatStopsItsOwnSequenceIsSafe) {
  int freed = 0;
  SequenceHandle self;
  auto waiting = [](std::function<bool()> condition, int& n, Journal& journal) -> Sequence {
    // Created before the wait, so it lives in the suspended coroutine frame and reports when that
    // frame is freed.
    FrameGuard guard(n);
    co_await wait::Until(std::move(condition));
    journal.Add("never");
  };
  int checks = 0;
  self = owner.StartSequence(waiting(
      [&] {
        ++checks;
        // Stops only at the second check. The first runs inside StartSequence, before the handle
        // has been assigned to self.
        if (checks == 2) owner.StopSequence(self);
        // True at the very check that stops the sequence: being stopped must win over the
        // condition having come true, so "never" is not written.
        return checks >= 2;
      },
      freed, j));
  EXPECT_EQ(freed, 0);
  w.Step(kFrame);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(j.Count("never"), 0);
  EXPECT_EQ(freed, 1);
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(SequenceFixture, EndOfFrameResumesAfterTheLateHooksOfTheSameFrame) {
  auto twice = [](Journal& journal) -> Sequence {
    co_await wait::EndOfFrame();
    journal.Add("end 1");
    // Waiting again from within the end-of-frame stage means the end of the next frame; resuming
    // in the same pass would write both lines at once.
    co_await wait::EndOfFrame();
    journal.Add("end 2");
  };
  owner.onUpdate = [&](Recorder& self) {
    self.StartSequence(twice(j));
    self.onUpdate = nullptr;
  };
  j.Take();
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("owner:Start", "owner:Update", "owner:LateUpdate", "end 1"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("owner:Update", "owner:LateUpdate", "end 2"));
}

// Waits the given number of frames between its two lines. With 0 it never suspends and ends inside
// its first step.
Sequence Child(Journal& j, int frames) {
  j.Add("child start");
  for (int i = 0; i < frames; ++i) co_await wait::NextFrame();
  j.Add("child end");
}

Sequence Parent(Journal& j, int childFrames) {
  j.Add("parent start");
  co_await Child(j, childFrames);
  j.Add("parent resumed");
}

TEST_F(SequenceFixture, AwaitingASubSequenceResumesWhenItEnds) {
  j.Take();
  const SequenceHandle h = owner.StartSequence(Parent(j, 2));
  // The sub-sequence takes its first step as part of the parent's, so both lines appear within the
  // start call.
  EXPECT_THAT(j.Take(), ElementsAre("parent start", "child start"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("owner:Start", "owner:Update", "owner:LateUpdate"));
  w.Step(kFrame);
  // The child ends on its second frame and the parent goes on in the same pass, without losing a
  // frame in between.
  EXPECT_THAT(j.Take(), ElementsAre("owner:Update", "child end", "parent resumed", "owner:LateUpdate"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(w.RunningSequenceCount(), 0u);
}

TEST_F(SequenceFixture, SubSequenceThatEndsInItsFirstStepDoesNotSuspend) {
  j.Take();
  owner.StartSequence(Parent(j, 0));
  EXPECT_THAT(j.Take(), ElementsAre("parent start", "child start", "child end", "parent resumed"));
}

TEST_F(SequenceFixture, StoppingASequenceStopsTheSubSequenceItAwaits) {
  const SequenceHandle h = owner.StartSequence(Parent(j, 3));
  owner.StopSequence(h);
  // The handle belongs to the parent alone, but stopping it leaves no child running on its own.
  EXPECT_EQ(w.RunningSequenceCount(), 0u);
  w.RunFrames(5);
  EXPECT_EQ(j.Count("child end"), 0);
  EXPECT_EQ(j.Count("parent resumed"), 0);
}

TEST_F(SequenceFixture, AwaitingAHandleWaitsUntilThatSequenceEnds) {
  Recorder& other = AddRecorded(w, j, "other");
  // The handle is passed by value, so the waiter keeps its own copy while it is suspended.
  auto waitFor = [](SequenceHandle target, Journal& journal) -> Sequence {
    co_await target;
    journal.Add("waiter resumed");
  };
  const SequenceHandle finishing = other.StartSequence(Child(j, 3));
  owner.StartSequence(waitFor(finishing, j));
  const SequenceHandle endless = other.StartSequence(Ticker(j, "endless"));
  owner.StartSequence(waitFor(endless, j));
  j.Take();
  w.RunFrames(3);
  EXPECT_EQ(j.Count("child end"), 1);
  // Both waiters write the same line, so the count adds up: one now for the sequence that ended, a
  // second later for the one that gets stopped.
  EXPECT_EQ(j.Count("waiter resumed"), 1);

  // A stopped sequence counts as ended: its waiter resumes on the next pass.
  other.StopSequence(endless);
  w.Step(kFrame);
  EXPECT_EQ(j.Count("waiter resumed"), 2);

  // Awaiting a handle that has already ended (or was never set) does not wait.
  bool resumed = false;
  auto waitDone = [](SequenceHandle target, bool& flag) -> Sequence {
    co_await target;
    flag = true;
  };
  owner.StartSequence(waitDone(finishing, resumed));
  EXPECT_TRUE(resumed);
  resumed = false;
  // An empty handle must not leave its waiter suspended for good, as nothing would ever end to
  // wake it.
  owner.StartSequence(waitDone(SequenceHandle(), resumed));
  EXPECT_TRUE(resumed);
}

TEST_F(SequenceFixture, StopByHandleStopAllAndStopsThatFreeTheFrameAtOnce) {
  int freed = 0;
  auto guarded = [](int& n, Journal& journal, std::string tag) -> Sequence {
    FrameGuard guard(n);
    for (;;) {
      co_await wait::NextFrame();
      journal.Add(tag);
    }
  };
  Recorder& other = AddRecorded(w, j, "other");
  const SequenceHandle a = owner.StartSequence(guarded(freed, j, "a"));
  const SequenceHandle b = owner.StartSequence(guarded(freed, j, "b"));
  const SequenceHandle c = owner.StartSequence(guarded(freed, j, "c"));
  const SequenceHandle elsewhere = other.StartSequence(guarded(freed, j, "elsewhere"));
  w.Step(kFrame);
  EXPECT_EQ(w.RunningSequenceCount(), 4u);

  owner.StopSequence(a);
  EXPECT_FALSE(a.IsRunning());
  // The guard was destroyed inside StopSequence, with no frame stepped in between.
  EXPECT_EQ(freed, 1);
  owner.StopSequence(a);  // stopping twice is harmless
  EXPECT_EQ(freed, 1);
  owner.StopAllSequences();
  EXPECT_FALSE(b.IsRunning());
  EXPECT_FALSE(c.IsRunning());
  // Stopping all sequences covers only those started through that component; b and c go, which
  // brings the count from 1 to 3, while the one on other keeps ticking.
  EXPECT_TRUE(elsewhere.IsRunning());
  EXPECT_EQ(freed, 3);
  j.Take();
  w.RunFrames(2);
  EXPECT_EQ(j.Count("elsewhere"), 2);
  EXPECT_EQ(j.Count("a") + j.Count("b") + j.Count("c"), 0);
  // Its frame writes to `freed`: it must end before this function's locals do.
  other.StopAllSequences();
  EXPECT_EQ(freed, 4);
}

TEST_F(SequenceFixture, SwitchingTheObjectOffOrDestroyingItStopsItsSequences) {
  Recorder& other = AddRecorded(w, j, "other");
  const SequenceHandle onOwner = owner.StartSequence(Ticker(j, "owner"));
  const SequenceHandle onOther = other.StartSequence(Ticker(j, "other"));
  w.Step(kFrame);
  owner.GetObject().SetActive(false);
  EXPECT_FALSE(onOwner.IsRunning());
  w.Destroy(other.GetObject());
  // The sequences end inside the Destroy call, not at the end of a frame.
  EXPECT_FALSE(onOther.IsRunning());
  owner.GetObject().SetActive(true);
  j.Take();
  w.RunFrames(3);
  EXPECT_EQ(j.Count("owner tick"), 0);
  EXPECT_EQ(j.Count("other tick"), 0);
}

TEST_F(SequenceFixture, StartingOnAnInactiveObjectDoesNothing) {
  owner.GetObject().SetActive(false);
  j.Take();
  const SequenceHandle h = owner.StartSequence(Ticker(j, "t"));
  EXPECT_FALSE(h.IsRunning());
  // Not even the first step ran, or "t start" would be in the journal. The caller gets a handle
  // that is not running, and the log a warning naming the object.
  EXPECT_THAT(j.lines, IsEmpty());
  EXPECT_EQ(w.GetLog().Count(engine::LogLevel::Warning, "owner"), 1);
}

TEST_F(SequenceFixture, DestroyingTheStartingComponentStopsItsSequences) {
  Object& o = owner.GetObject();
  Recorder& second = o.AddComponent<Recorder>(j, "second");
  const SequenceHandle fromOwner = owner.StartSequence(Ticker(j, "owner"));
  const SequenceHandle fromSecond = second.StartSequence(Ticker(j, "second"));
  // Destroys just the component, not its object. Sequences belong to the component that started
  // them, so the one from owner carries on.
  w.Destroy(second);
  EXPECT_FALSE(fromSecond.IsRunning());
  EXPECT_TRUE(fromOwner.IsRunning());
  j.Take();
  w.RunFrames(2);
  EXPECT_EQ(j.Count("second tick"), 0);
  EXPECT_EQ(j.Count("owner tick"), 2);
}

TEST_F(SequenceFixture, SequenceThatStopsItself) {
  SequenceHandle self;
  // The handle is taken by reference because it is assigned only after StartSequence returns. The
  // sequence reads it after its first wait, when it is set; a copy made at the start would still
  // be empty.
  auto stopper = [](Recorder& c, SequenceHandle& me, Journal& journal) -> Sequence {
    co_await wait::NextFrame();
    c.StopSequence(me);
    journal.Add("after stop");  // runs on until it next suspends
    co_await wait::NextFrame();
    journal.Add("never");
  };
  self = owner.StartSequence(stopper(owner, self, j));
  j.Take();
  w.RunFrames(3);
  EXPECT_EQ(j.Count("after stop"), 1);
  EXPECT_EQ(j.Count("never"), 0);
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(SequenceFixture, SequenceThatDestroysItsOwnObject) {
  int freed = 0, loops = 0;
  Object& victim = w.CreateObject("victim");
  // Here the count goes up when the recorder itself is destroyed, not when a coroutine frame is.
  victim.AddComponent<Recorder>(j, "victim", &freed);
  auto destroyer = [](World& world, Object& o, Journal& journal, int& count) -> Sequence {
    co_await wait::NextFrame();
    // Destroying the object does not cut off the running step: the next line is still written, and
    // the sequence ends when it reaches its next await.
    world.Destroy(o);
    journal.Add("destroyed");
    // The sequence stops at its next wait, sub-sequences included.
    for (int i = 0; i < 5; ++i) {
      // With 0 frames the child would not suspend if it ran, so all five rounds could pass without
      // a break. The stop must take hold at the await itself, before the child's first line.
      co_await Child(journal, 0);
      ++count;
    }
    journal.Add("never");
  };
  const SequenceHandle h = victim.GetComponent<Recorder>()->StartSequence(destroyer(w, victim, j, loops));
  w.RunFrames(3);
  EXPECT_EQ(j.Count("destroyed"), 1);
  EXPECT_EQ(j.Count("child start"), 0);
  EXPECT_EQ(loops, 0);
  EXPECT_EQ(j.Count("never"), 0);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(freed, 1);
}

TEST_F(SequenceFixture, SequenceStartedFromInsideAnother) {
  auto spawner = [](Recorder& c, Journal& journal) -> Sequence {
    co_await wait::NextFrame();
    c.StartSequence(Ticker(journal, "inner"));
    journal.Add("spawned");
  };
  owner.StartSequence(spawner(owner, j));
  j.Take();
  w.Step(kFrame);
  // The inner sequence takes its first step nested inside the outer one, hence "inner start"
  // before "spawned". It does not tick in the pass that is already under way.
  EXPECT_THAT(j.Take(), ElementsAre("owner:Start", "owner:Update", "inner start", "spawned", "owner:LateUpdate"));
  w.Step(kFrame);
  EXPECT_THAT(j.Take(), ElementsAre("owner:Update", "inner tick", "owner:LateUpdate"));
}

TEST(SequenceTeardown, WorldFreesTheFramesOfRunningSequences) {
  int freed = 0;
  auto guarded = [](int& n) -> Sequence {
    FrameGuard guard(n);
    for (;;) co_await wait::NextFrame();
  };
  {
    // The world lives in an inner scope, so its destructor has run by the time the count is read,
    // and the counter outlives the sequence that writes to it.
    World w;
    w.CreateObject("o").AddComponent<engine::Component>().StartSequence(guarded(freed));
    w.RunFrames(2);
    EXPECT_EQ(freed, 0);
  }
  // Exactly one: the frame of a sequence still suspended is freed with the world, and freed only
  // once.
  EXPECT_EQ(freed, 1);
}

}  // namespace
}  // namespace enginetest
