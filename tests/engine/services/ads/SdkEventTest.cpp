// The thread-safe SDK event: listeners added, removed and raised from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/services/ads/SdkEvent.h"

namespace {

TEST(SdkEvent, RaisesToEveryListenerWithTheArgument) {
  engine::SdkEvent<int> event;
  int sum = 0;
  event.Add([&](int v) { sum += v; });
  const auto id = event.Add([&](int v) { sum += 10 * v; });
  // The two listeners add 2 and 10 * 2, giving 22; with the second removed, raising 1 adds just 1.
  event.Raise(2);
  EXPECT_EQ(sum, 22);
  event.Remove(id);
  event.Raise(1);
  EXPECT_EQ(sum, 23);
  EXPECT_EQ(event.ListenerCount(), 1u);
  event.Clear();
  event.Raise(1);
  EXPECT_EQ(sum, 23);
}

TEST(SdkEvent, AListenerRemovedDuringARaiseIsNotCalledLaterInIt) {
  engine::SdkEvent<> event;
  int second = 0;
  engine::ListenerId secondId = 0;
  // The id is captured by reference because the second listener does not exist yet. The order of
  // the two Add calls matters: the first listener must run before the one it removes.
  event.Add([&] { event.Remove(secondId); });
  secondId = event.Add([&] { ++second; });
  event.Raise();
  EXPECT_EQ(second, 0);
}

TEST(SdkEvent, AListenerMayCallBackIntoTheEvent) {
  engine::SdkEvent<> event;
  int added = 0;
  // The first raise sees one listener and adds a second. The next raise sees two, adds a third and
  // runs the second once, so added becomes 1.
  event.Add([&] {
    if (event.ListenerCount() < 3) event.Add([&] { ++added; });
  });
  event.Raise();  // the listener added now waits for the next raise
  EXPECT_EQ(added, 0);
  event.Raise();
  EXPECT_EQ(added, 1);
}

TEST(SdkEvent, ConcurrentAddsRemovesAndRaisesAreSafe) {
  engine::SdkEvent<> event;
  std::atomic<int> calls = 0;
  event.Add([&] { ++calls; });
  std::atomic<bool> stop = false;
  std::thread raiser([&] {
    while (!stop) event.Raise();
  });
  for (int i = 0; i < 2000; ++i) {
    const auto id = event.Add([&] { ++calls; });
    event.Remove(id);
  }
  stop = true;
  raiser.join();
  // Read after the join, when no raise can still be counting; the first listener is the one left.
  const int before = calls;
  event.Raise();
  EXPECT_EQ(calls, before + 1);
}

}  // namespace
