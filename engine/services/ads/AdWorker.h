#pragma once
// The simulated ad network's worker: one thread that runs timed tasks in order of due time.
// Time is whatever the owner pumps in (no clock of its own), so headless runs repeat exactly:
// a task runs once the pumped time reaches its due time, and only if it was posted before
// that pump — a task posted while the worker runs waits for the next pump, so a chain of
// zero-delay tasks (a failed load re-requested at once) cannot spin forever.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class AdWorker {
 public:
  using Task = std::function<void()>;

  AdWorker();
  /// Stops the thread; tasks not run yet are dropped.
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  /// Queues a task due `delay` seconds after the current time. Any thread.
  void Post(double delay, Task task);
  /// Sets the current time (never backwards) and lets due tasks run. Any thread but the worker's.
  void Pump(double now);
  /// Blocks until every task that the last pump made runnable has run. Not from the worker.
  void WaitIdle();
  /// Stops the thread now; later posts are dropped.
  void Stop();

  /// The last pumped time.
  double Now() const;
  std::thread::id ThreadId() const { return _thread.get_id(); }
  bool OnWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }
  /// Tasks waiting, runnable or not.
  std::size_t Pending() const;
  /// Times the thread woke from waiting for work. Pumps wake it only when a task is due.
  std::uint64_t Wakeups() const;

 private:
  using Key = std::pair<double, std::uint64_t>;  // due time, post order
  void Run();
  /// The first runnable task, or end(). Needs the lock.
  std::map<Key, Task>::iterator NextRunnable();

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::map<Key, Task> _tasks;
  double _now = 0.0;
  std::uint64_t _nextSeq = 0;
  std::uint64_t _runnableBelow = 0;  // tasks posted before the last pump
  std::uint64_t _wakeups = 0;
  bool _running = false;
  bool _stop = false;
  std::thread _thread;  // last: starts after every other member is ready
};

}  // namespace engine
