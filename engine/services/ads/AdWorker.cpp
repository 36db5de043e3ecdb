#include "engine/services/ads/AdWorker.h"

#include <cassert>

namespace engine {

AdWorker::AdWorker() : _thread([this] { Run(); }) {}

AdWorker::~AdWorker() { Stop(); }

void AdWorker::Stop() {
  {
    std::lock_guard lock(_mutex);
    if (_stop && !_thread.joinable()) return;
    _stop = true;
  }
  _wake.notify_all();
  assert(!OnWorkerThread() && "the worker cannot stop itself");
  if (_thread.joinable()) _thread.join();
  std::map<Key, Task> dropped;
  {
    std::lock_guard lock(_mutex);
    dropped.swap(_tasks);
  }
  _idle.notify_all();
  // `dropped` dies here, outside the lock: tasks may hold the last reference to an ad.
}

void AdWorker::Post(double delay, Task task) {
  {
    std::lock_guard lock(_mutex);
    if (_stop) return;
    _tasks.emplace(Key{_now + (delay > 0.0 ? delay : 0.0), _nextSeq++}, std::move(task));
  }
  // Nothing to wake for: a new task becomes runnable only at the next pump.
}

void AdWorker::Pump(double now) {
  assert(!OnWorkerThread());
  bool due = false;
  {
    std::lock_guard lock(_mutex);
    if (now > _now) _now = now;
    _runnableBelow = _nextSeq;
    due = NextRunnable() != _tasks.end();
  }
  // The worker sleeps until a task falls due: a pump with nothing due leaves it asleep (a
  // wake-up per frame costs a context switch, and battery on a phone). One busy with a task
  // looks again under the lock before it sleeps, so it misses nothing.
  if (due) _wake.notify_one();
}

void AdWorker::WaitIdle() {
  assert(!OnWorkerThread() && "waiting for the worker on the worker never ends");
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _stop || (!_running && NextRunnable() == _tasks.end()); });
}

double AdWorker::Now() const {
  std::lock_guard lock(_mutex);
  return _now;
}

std::uint64_t AdWorker::Wakeups() const {
  std::lock_guard lock(_mutex);
  return _wakeups;
}

std::size_t AdWorker::Pending() const {
  std::lock_guard lock(_mutex);
  return _tasks.size();
}

std::map<AdWorker::Key, AdWorker::Task>::iterator AdWorker::NextRunnable() {
  for (auto it = _tasks.begin(); it != _tasks.end() && it->first.first <= _now; ++it)
    if (it->first.second < _runnableBelow) return it;
  return _tasks.end();
}

void AdWorker::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    while (!_stop && NextRunnable() == _tasks.end()) {
      _wake.wait(lock);
      ++_wakeups;
    }
    if (_stop) return;
    auto it = NextRunnable();
    Task task = std::move(it->second);
    _tasks.erase(it);
    _running = true;
    lock.unlock();
    task();
    task = nullptr;  // release what it holds before reporting idle
    lock.lock();
    _running = false;
    if (NextRunnable() == _tasks.end()) _idle.notify_all();
  }
}

}  // namespace engine
