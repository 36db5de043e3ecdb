// Multicast events: raise, removal and addition while raising, and connections that end
// their subscription with their scope.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace enginetest {
namespace {

using engine::Connection;
using engine::Event;
using engine::ListenerId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Event, RaiseWithoutListenersDoesNothing) {
  Event<> plain;
  Event<int> withArg;
  plain.Raise();
  withArg.Raise(3);
  EXPECT_EQ(plain.ListenerCount(), 0u);
}

TEST(Event, ListenersAreCalledInOrderWithTheArgument) {
  Event<const std::string&> ev;
  std::vector<std::string> calls;
  ev.Add([&](const std::string& s) { calls.push_back("1:" + s); });
  ev.Add([&](const std::string& s) { calls.push_back("2:" + s); });
  ev.Raise("x");
  ev.Raise("y");
  EXPECT_THAT(calls, ElementsAre("1:x", "2:x", "1:y", "2:y"));
}

TEST(Event, RemovedListenerIsNotCalledLaterInTheSameRaise) {
  Event<> ev;
  std::vector<int> calls;
  // Declared ahead of the listeners because the lambdas capture them by reference, and the ids are
  // known only once Add has returned.
  ListenerId second = 0, self = 0;
  ev.Add([&] {
    calls.push_back(1);
    ev.Remove(second);
  });
  second = ev.Add([&] { calls.push_back(2); });
  self = ev.Add([&] {
    calls.push_back(3);
    ev.Remove(self);  // removing itself while running is fine
  });
  ev.Add([&] { calls.push_back(4); });
  ev.Raise();
  ev.Raise();
  // In the first raise, 1 removes 2 before its turn and 3 removes itself, giving 1, 3, 4. The
  // second raise reaches the two that are left, 1 and 4.
  EXPECT_THAT(calls, ElementsAre(1, 3, 4, 1, 4));
  EXPECT_EQ(ev.ListenerCount(), 2u);
}

TEST(Event, ListenerAddedDuringARaiseWaitsForTheNextOne) {
  Event<int> ev;
  std::vector<int> calls;
  bool added = false;
  ev.Add([&](int v) {
    calls.push_back(v);
    if (!added) {
      added = true;
      // Enough listeners to make the storage grow while it is being walked.
      for (int i = 0; i < 16; ++i) ev.Add([&calls, i](int x) { calls.push_back(100 * x + i); });
    }
  });
  ev.Raise(1);
  EXPECT_THAT(calls, ElementsAre(1));
  calls.clear();
  ev.Raise(2);
  // The original listener plus the 16 it added during the first raise.
  ASSERT_EQ(calls.size(), 17u);
  EXPECT_EQ(calls.front(), 2);
  // The last one added has i = 15, so it records 100 * 2 + 15. The order of adding therefore
  // survives the growth.
  EXPECT_EQ(calls.back(), 215);
}

TEST(Event, ClearDuringARaiseStopsTheRest) {
  Event<> ev;
  int calls = 0;
  ev.Add([&] {
    ++calls;
    ev.Clear();
  });
  ev.Add([&] { ++calls; });
  ev.Raise();
  ev.Raise();
  // The first listener clears the event before the second gets its turn, and the second raise
  // finds nobody.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(Event, NestedRaiseSeesTheSameRules) {
  Event<int> ev;
  std::vector<int> calls;
  ListenerId last = 0;
  ev.Add([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) {
      ev.Raise(1);
      ev.Remove(last);
    }
  });
  last = ev.Add([&](int depth) { calls.push_back(10 + depth); });
  ev.Raise(0);
  // The outer raise records 0, then the nested one runs both listeners and records 1 and 11. Only
  // then is the last listener removed, so the outer raise does not go on to record 10.
  EXPECT_THAT(calls, ElementsAre(0, 1, 11));
}

TEST(Event, RemovingAnUnknownIdIsHarmless) {
  Event<> ev;
  int calls = 0;
  const ListenerId id = ev.Add([&] { ++calls; });
  // An id that was not handed out, followed by the same valid id removed twice; neither may
  // disturb the event.
  ev.Remove(id + 100);
  ev.Remove(id);
  ev.Remove(id);
  ev.Raise();
  EXPECT_EQ(calls, 0);
}

TEST(Connection, EndsTheSubscriptionWithItsScope) {
  Event<> ev;
  int calls = 0;
  {
    Connection c = engine::Connect(ev, [&] { ++calls; });
    EXPECT_TRUE(c.Connected());
    ev.Raise();
  }
  ev.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST(Connection, MovesAndResets) {
  Event<> ev;
  int calls = 0;
  Connection a = engine::Connect(ev, [&] { ++calls; });
  Connection b = std::move(a);
  EXPECT_FALSE(a.Connected());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
  EXPECT_TRUE(b.Connected());
  ev.Raise();
  Connection c;
  // The subscription moves on from b to c without being dropped or doubled, so the next raise
  // counts once.
  c = std::move(b);
  ev.Raise();
  c.Reset();
  EXPECT_FALSE(c.Connected());
  ev.Raise();
  EXPECT_EQ(calls, 2);
  // Assigning over a live connection ends the old subscription.
  Connection d = engine::Connect(ev, [&] { calls += 10; });
  d = engine::Connect(ev, [&] { calls += 100; });
  ev.Raise();
  // The total was 2. The listener adding 10 was replaced before this raise, so only the one adding
  // 100 runs.
  EXPECT_EQ(calls, 102);
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST(Connection, ResetDuringARaiseOfItsEvent) {
  Event<> ev;
  int calls = 0;
  Connection c;
  // Added first so that it runs first and cuts the other listener off within the same raise. It
  // captures c by reference, since c is connected only afterwards.
  ev.Add([&] { c.Reset(); });
  c = engine::Connect(ev, [&] { ++calls; });
  ev.Raise();
  EXPECT_EQ(calls, 0);
}

TEST(Connection, MayOutliveItsEvent) {
  // Declared outside the block so that the event is destroyed while the connection still refers to
  // it.
  Connection c;
  {
    Event<int> ev;
    c = engine::Connect(ev, [](int) {});
  }
  c.Reset();  // the event is gone: nothing to remove, and no crash
  EXPECT_FALSE(c.Connected());
}

TEST(Connection, HeldByTheListenerOwnerEndsWithIt) {
  Event<int> ev;
  struct Listener {
    int sum = 0;
    Connection c;
  };
  auto l = std::make_unique<Listener>();
  // The raw pointer is valid only while the Listener lives. The connection is a member of that
  // same object, so both end together.
  l->c = engine::Connect(ev, [raw = l.get()](int v) { raw->sum += v; });
  ev.Raise(2);
  EXPECT_EQ(l->sum, 2);
  l.reset();
  ev.Raise(5);  // would touch freed memory if the subscription outlived its owner
  EXPECT_EQ(ev.ListenerCount(), 0u);
}

}  // namespace
}  // namespace enginetest
