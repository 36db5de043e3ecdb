#pragma once
// Multicast events with zero or one argument, and the connection type that ends a
// subscription when it goes out of scope.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId Add(Listener fn) {
    ListenerId id = ++_nextId;
    _slots.push_back({id, std::make_unique<Listener>(std::move(fn))});
    return id;
  }

  /// Removes one listener; safe while the event is being raised (it is not called later).
  void Remove(ListenerId id) {
    for (auto& s : _slots) {
      if (s.id == id) {
        s.id = 0;
        _dirty = true;
      }
    }
    if (_raising == 0 && _dirty) Compact();
  }

  void Clear() {
    for (auto& s : _slots) s.id = 0;
    _dirty = true;
    if (_raising == 0) Compact();
  }

  /// Calls every listener present when the raise began; a no-op without listeners.
  void Raise(Args... args) {
    ++_raising;
    const std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (_slots[i].id == 0) continue;
      // The listener itself stays put when a listener adds more and the slots move;
      // removed ones are only freed once no raise is running.
      Listener* fn = _slots[i].fn.get();
      (*fn)(args...);
    }
    if (--_raising == 0 && _dirty) Compact();
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& s : _slots) n += s.id != 0;
    return n;
  }

  /// Expires when the event goes away; connections hold it weakly.
  std::weak_ptr<Event*> Anchor() {
    if (!_anchor) _anchor = std::make_shared<Event*>(this);
    return _anchor;
  }

 private:
  struct Slot {
    ListenerId id;
    std::unique_ptr<Listener> fn;
  };
  void Compact() {
    std::erase_if(_slots, [](const Slot& s) { return s.id == 0; });
    _dirty = false;
  }
  std::vector<Slot> _slots;
  std::shared_ptr<Event*> _anchor;
  ListenerId _nextId = 0;
  int _raising = 0;
  bool _dirty = false;
};

/// Ends its subscription when destroyed or reset; outliving the event is harmless.
class Connection {
 public:
  Connection() = default;
  template <class... Args>
  Connection(Event<Args...>& event, ListenerId id)
      : _remove([anchor = event.Anchor(), id] {
          if (auto e = anchor.lock()) (*e)->Remove(id);
        }) {}
  Connection(Connection&& other) noexcept : _remove(std::exchange(other._remove, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      _remove = std::exchange(other._remove, {});
    }
    return *this;
  }
  ~Connection() { Reset(); }
  void Reset() {
    if (_remove) std::exchange(_remove, {})();
  }
  bool Connected() const { return static_cast<bool>(_remove); }

 private:
  std::function<void()> _remove;
};

template <class... Args, class Fn>
Connection Connect(Event<Args...>& event, Fn&& fn) {
  return Connection(event, event.Add(std::forward<Fn>(fn)));
}

/// A single callback slot: assigning replaces the previous handler.
template <class... Args>
using Callback = std::function<void(Args...)>;

}  // namespace engine
