#pragma once
// First-in, first-out queue of actions that work from other threads (advertising
// callbacks) hands to the main thread; the main thread drains it completely once a frame.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/scene/Component.h"

class MainThreadJobQueue : public engine::Component {
 public:
  using Job = std::function<void()>;

  /// The jobs of one queue, guarded by one lock. Shared, so a thread that took it keeps a
  /// valid object even if the queue's scene object goes away (its jobs then never run).
  class Jobs {
   public:
    void AddJob(Job newJob);
    /// Takes the oldest job out, or an empty one.
    Job Take();
    std::size_t Count() const;

   private:
    mutable std::mutex _mutex;
    std::deque<Job> _jobs;
  };

  /// The queue created last; safe to call from any thread; null before any queue exists.
  static std::shared_ptr<Jobs> Current();

  void AddJob(Job newJob) { _jobs->AddJob(std::move(newJob)); }
  std::size_t PendingCount() const { return _jobs->Count(); }

  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<Jobs> _jobs = std::make_shared<Jobs>();
};
