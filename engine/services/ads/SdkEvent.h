#pragma once
// A multicast event that any thread may add to, remove from and raise: the SDK raises its
// events on its own thread while the game subscribes on the main thread. Listeners run on the
// raising thread, outside the lock, so they may call back into the SDK.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class SdkEvent {
  static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

 public:
  using Listener = std::function<void(Args...)>;

  SdkEvent() = default;
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  ListenerId Add(Listener fn) {
    std::lock_guard lock(_mutex);
    auto slot = std::make_shared<Slot>(++_nextId, std::move(fn));
    _slots.push_back(slot);
    return slot->id;
  }

  /// A listener removed while the event is being raised is not called later in that raise.
  void Remove(ListenerId id) {
    std::lock_guard lock(_mutex);
    std::erase_if(_slots, [id](const std::shared_ptr<Slot>& s) {
      if (s->id != id) return false;
      s->active = false;
      return true;
    });
  }

  void Clear() {
    std::lock_guard lock(_mutex);
    for (auto& s : _slots) s->active = false;
    _slots.clear();
  }

  /// Calls every listener present when the raise began; a no-op without listeners.
  void Raise(Args... args) const {
    std::vector<std::shared_ptr<Slot>> slots;
    {
      std::lock_guard lock(_mutex);
      slots = _slots;
    }
    for (const auto& s : slots)
      if (s->active) s->fn(args...);
  }

  std::size_t ListenerCount() const {
    std::lock_guard lock(_mutex);
    return _slots.size();
  }

 private:
  struct Slot {
    Slot(ListenerId i, Listener f) : id(i), fn(std::move(f)) {}
    ListenerId id;
    Listener fn;
    std::atomic<bool> active{true};
  };
  mutable std::mutex _mutex;
  std::vector<std::shared_ptr<Slot>> _slots;
  ListenerId _nextId = 0;
};

}  // namespace engine
