#include "services/ads/MainThreadJobQueue.h"

namespace {
// The static reference is read from SDK threads while the main thread may replace it.
std::mutex g_currentMutex;
std::weak_ptr<MainThreadJobQueue::Jobs> g_current;
}  // namespace

void MainThreadJobQueue::Jobs::AddJob(Job newJob) {
  std::lock_guard lock(_mutex);
  _jobs.push_back(std::move(newJob));
}

MainThreadJobQueue::Job MainThreadJobQueue::Jobs::Take() {
  std::lock_guard lock(_mutex);
  if (_jobs.empty()) return {};
  Job job = std::move(_jobs.front());
  _jobs.pop_front();
  return job;
}

std::size_t MainThreadJobQueue::Jobs::Count() const {
  std::lock_guard lock(_mutex);
  return _jobs.size();
}

std::shared_ptr<MainThreadJobQueue::Jobs> MainThreadJobQueue::Current() {
  std::lock_guard lock(g_currentMutex);
  return g_current.lock();
}

void MainThreadJobQueue::Awake() {
  std::lock_guard lock(g_currentMutex);
  g_current = _jobs;
}

void MainThreadJobQueue::Update() {
  // Run outside the lock: a job may add jobs, which run in this same drain.
  while (Job job = _jobs->Take()) job();
}
