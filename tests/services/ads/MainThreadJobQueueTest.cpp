/*
 * Checks that jobs handed to the queue run on the main thread, in order, when the world steps a
 * frame. The fixture adds one queue component, which tests reach directly or through Current(),
 * whose handle other threads can keep. AddJob only stores a job; Frames runs what is stored, and
 * PendingCount tells what still waits.
 */
#include "services/ads/MainThreadJobQueue.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

namespace {

class MainThreadJobQueueTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { queue = &world.CreateObject("JobQueue").AddComponent<MainThreadJobQueue>(); }
  MainThreadJobQueue* queue = nullptr;
};

TEST_F(MainThreadJobQueueTest, JobsRunInOrderOnTheNextFrameAndJobsQueuedByJobsRunInTheSameFrame) {
  std::vector<int> order;
  MainThreadJobQueue::Current()->AddJob([&] { order.push_back(1); });
  MainThreadJobQueue::Current()->AddJob([&] {
    // Queued while the queue is being drained, when job 3 is already waiting, so it lands behind
    // that one and the order is 1, 2, 3, 4.
    order.push_back(2);
    MainThreadJobQueue::Current()->AddJob([&] { order.push_back(4); });
  });
  queue->AddJob([&] { order.push_back(3); });
  EXPECT_TRUE(order.empty());
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST_F(MainThreadJobQueueTest, TheQueueCreatedLastIsCurrent) {
  auto& second = world.CreateObject("Second").AddComponent<MainThreadJobQueue>();
  int ran = 0;
  MainThreadJobQueue::Current()->AddJob([&] { ++ran; });
  EXPECT_EQ(second.PendingCount(), 1u);
  EXPECT_EQ(queue->PendingCount(), 0u);
  Frames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadJobQueueTest, ConcurrencyManyProducersWhileTheMainThreadDrains) {
  constexpr int kThreads = 8;
  constexpr int kJobsPerThread = 2000;
  // Starts at -1 so that a producer's first job, with i = 0, finds i - 1. Plain ints are enough
  // because only jobs touch them, and those run on the main thread.
  std::vector<int> lastSeen(kThreads, -1);
  std::atomic<int> outOfOrder{0};
  int ran = 0;
  std::atomic<int> started{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      auto jobs = MainThreadJobQueue::Current();
      ++started;
      for (int i = 0; i < kJobsPerThread; ++i)
        jobs->AddJob([&, t, i] {
          // Jobs from one producer run in the order it queued them, on the main thread.
          if (lastSeen[t] != i - 1) ++outOfOrder;
          lastSeen[t] = i;
          ++ran;
        });
    });
  }
  const std::thread::id main = std::this_thread::get_id();
  queue->AddJob([&] { EXPECT_EQ(std::this_thread::get_id(), main); });
  // The producers run on their own: a bound in wall-clock time (not a sleep) keeps a lost
  // job from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ran < kThreads * kJobsPerThread && std::chrono::steady_clock::now() < deadline) Frames(1);
  EXPECT_EQ(ran, kThreads * kJobsPerThread) << "jobs still missing after 60 s of pumping";
  for (auto& p : producers) p.join();
  // One more frame after all producers have ended would reveal a job that ran twice: the total
  // must stay at 8 * 2000 = 16000.
  Frames(1);
  EXPECT_EQ(ran, kThreads * kJobsPerThread);
  EXPECT_EQ(outOfOrder.load(), 0);
}

TEST_F(MainThreadJobQueueTest, JobsHeldAfterTheQueueIsGoneNeverRun) {
  // The handle is taken before the queue is destroyed and stays usable afterwards: a job added
  // through it is dropped without an error.
  auto jobs = MainThreadJobQueue::Current();
  world.Destroy(queue->GetObject());
  Frames(1);
  int ran = 0;
  jobs->AddJob([&] { ++ran; });
  Frames(2);
  EXPECT_EQ(ran, 0);
}

}  // namespace
