// The gate that keeps SDK callbacks out of an ads manager that is going or gone.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "services/ads/CallbackGate.h"

namespace {

TEST(CallbackGate, PassesNestOnOneThreadAndNoneAreGivenOnceClosed) {
  CallbackGate gate;
  {
    auto outer = gate.Enter();
    ASSERT_TRUE(outer);
    auto inner = gate.Enter();
    EXPECT_TRUE(inner);
    // The closing thread's own passes are not waited for: closing from inside a callback returns.
    gate.Close();
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_FALSE(gate.Enter());
  }
  EXPECT_FALSE(gate.Enter());
  gate.Close();  // closing twice is harmless
}

TEST(CallbackGate, ConcurrencyClosingWaitsForACallbackInsideOnAnotherThread) {
  CallbackGate gate;
  std::mutex m;
  std::condition_variable cv;
  bool entered = false;
  std::atomic<bool> left{false};
  std::thread callback([&] {
    auto pass = gate.Enter();
    {
      std::lock_guard lock(m);
      entered = true;
    }
    cv.notify_all();
    while (gate.IsOpen()) std::this_thread::yield();  // until the closing has begun
    left = true;
  });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return entered; });
  }
  gate.Close();
  EXPECT_TRUE(left) << "Close returned while a callback was still inside";
  callback.join();
  EXPECT_FALSE(gate.Enter());
}

}  // namespace
