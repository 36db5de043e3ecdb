// The ad network's worker: pumped time, order of due tasks, one step per pump for tasks posted
// while it runs, waiting without sleeping, and stopping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/ads/AdWorker.h"

namespace {

using engine::AdWorker;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tasks add lines from the worker thread while the test thread takes them, so both methods lock.
class Journal {
 public:
  void Add(std::string s) {
    std::lock_guard lock(_mutex);
    _lines.push_back(std::move(s));
  }
  std::vector<std::string> Take() {
    std::lock_guard lock(_mutex);
    return std::exchange(_lines, {});
  }

 private:
  std::mutex _mutex;
  std::vector<std::string> _lines;
};

TEST(AdWorker, RunsDueTasksByDueTimeThenPostOrderOnItsOwnThread) {
  AdWorker worker;
  Journal j;
  std::vector<std::thread::id> threads;
  std::mutex threadsMutex;
  const auto task = [&](const std::string& name) {
    return [&, name] {
      j.Add(name);
      std::lock_guard lock(threadsMutex);
      threads.push_back(std::this_thread::get_id());
    };
  };
  // "a" and "b" are both due at 1.0 and "c" at 2.0, so the due time sorts "c" last although it was
  // posted first, and the post order settles the tie.
  worker.Post(2.0, task("c"));
  worker.Post(1.0, task("a"));
  worker.Post(1.0, task("b"));
  worker.Post(5.0, task("later"));
  worker.Pump(0.5);
  worker.WaitIdle();
  EXPECT_THAT(j.Take(), IsEmpty());
  worker.Pump(2.0);
  worker.WaitIdle();
  EXPECT_THAT(j.Take(), ElementsAre("a", "b", "c"));
  // "later", due at 5.0, is still waiting at 2.0.
  EXPECT_EQ(worker.Pending(), 1u);
  for (auto id : threads) {
    EXPECT_EQ(id, worker.ThreadId());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(AdWorker, DelaysCountFromThePumpedTimeWhichNeverGoesBack) {
  AdWorker worker;
  Journal j;
  worker.Pump(10.0);
  // The smaller time is ignored, so the delays below count from 10.0: "x" falls due at 11.0, and
  // the pump to 10.5 must leave it waiting.
  worker.Pump(3.0);
  EXPECT_DOUBLE_EQ(worker.Now(), 10.0);
  worker.Post(1.0, [&] { j.Add("x"); });
  worker.Post(-4.0, [&] { j.Add("negative delay is now"); });
  worker.Pump(10.5);
  worker.WaitIdle();
  EXPECT_THAT(j.Take(), ElementsAre("negative delay is now"));
  worker.Pump(11.0);
  worker.WaitIdle();
  EXPECT_THAT(j.Take(), ElementsAre("x"));
}

TEST(AdWorker, ATaskPostedWhileRunningWaitsForTheNextPumpEvenWhenDue) {
  AdWorker worker;
  Journal j;
  // The lambda posts itself again through a reference to this local. The local is destroyed before
  // the worker, which is declared earlier, so the worker has to be stopped before the test
  // returns.
  std::function<void()> chain = [&] {
    j.Add("step");
    worker.Post(0.0, chain);
  };
  worker.Post(0.0, chain);
  for (int i = 1; i <= 3; ++i) {
    // The time stays at 0.0 and the step posted during the run is due at once, yet each pump runs
    // one step. Without that rule the chain would never let WaitIdle return.
    worker.Pump(0.0);
    worker.WaitIdle();
    EXPECT_EQ(j.Take().size(), 1u) << "pump " << i;
  }
  worker.Stop();  // drops the pending step
  worker.Pump(1.0);
  EXPECT_THAT(j.Take(), IsEmpty());
}

TEST(AdWorker, WaitIdleReturnsAtOnceWithNothingDue) {
  AdWorker worker;
  worker.WaitIdle();
  worker.Post(1.0, [] {});
  worker.Pump(0.5);
  worker.WaitIdle();
  EXPECT_EQ(worker.Pending(), 1u);
}

// A frame pumps the worker every time; it must stay asleep until a task (a load that takes
// its latency, a retry after its delay) falls due.
TEST(AdWorker, APumpWakesTheWorkerOnlyWhenATaskIsDue) {
  AdWorker worker;
  int ran = 0;
  worker.Post(1.0, [&] { ++ran; });
  // The last of these pumps is at 59/60, about 0.983, still short of the task's 1.0.
  for (int frame = 1; frame < 60; ++frame) {
    worker.Pump(frame / 60.0);
    worker.WaitIdle();
  }
  EXPECT_EQ(ran, 0);
  worker.Pump(1.0);
  worker.WaitIdle();
  EXPECT_EQ(ran, 1);
  for (int frame = 61; frame < 120; ++frame) {
    worker.Pump(frame / 60.0);
    worker.WaitIdle();
  }
  // Once for the due task at most (none if the thread first looked after that pump).
  EXPECT_LE(worker.Wakeups(), 1u) << "woken by idle pumps";
}

TEST(AdWorker, StopDropsTasksAndLaterPostsAndReleasesWhatTheyHold) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  {
    AdWorker worker;
    worker.Post(1.0, [held] {});
    // The posted lambda is now the sole owner of the int, so its expiry right after Stop shows
    // that the task was destroyed there, and not merely skipped until the worker's own destructor.
    held.reset();
    worker.Stop();
    EXPECT_TRUE(watch.expired());
    worker.Post(0.0, [] { FAIL() << "posted after stop"; });
    EXPECT_EQ(worker.Pending(), 0u);
  }
}

TEST(AdWorker, ManyThreadsPostingWhileItRunsLoseNothing) {
  AdWorker worker;
  std::atomic<int> ran = 0;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 250; ++i) worker.Post(0.0, [&] { ++ran; });
    });
  // These pumps overlap the posting threads, so some tasks arrive between them and some after the
  // last.
  for (int p = 0; p < 20; ++p) worker.Pump(p);
  for (auto& t : posters) t.join();
  // All posters have joined, so this pump picks up whatever is left of the 4 * 250 = 1000 tasks.
  worker.Pump(100.0);
  worker.WaitIdle();
  EXPECT_EQ(ran, 1000);
}

}  // namespace
