#pragma once
// Weak handle to a scene object or component: tests absent once the target is destroyed.
#include <type_traits>

#include "engine/core/Life.h"

namespace engine {

namespace detail {
/// Ends the run with a message: a handle was dereferenced with no live target.
[[noreturn]] void DeadRefAccess(const char* op);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, LifePtr life) : _target(target), _life(std::move(life)) {
    if (!_target) _life.reset();
  }
  /// Any handle to a derived type converts to a handle to its base.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _target(other.Raw()), _life(other.LifeBlock()) {}

  /// The target, or nullptr once it was destroyed (or never set).
  T* Get() const { return (_life && _life->alive) ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  /// The live target; dereferencing a handle whose target is gone (or was never set) is a
  /// programmer error and ends the run with a message instead of touching freed memory.
  T* operator->() const { return Alive("->"); }
  T& operator*() const { return *Alive("*"); }
  void Reset() {
    _target = nullptr;
    _life.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  T* Raw() const { return _target; }
  const LifePtr& LifeBlock() const { return _life; }

 private:
  T* Alive(const char* op) const {
    T* target = Get();
    if (!target) detail::DeadRefAccess(op);
    return target;
  }

  T* _target = nullptr;
  LifePtr _life;
};

}  // namespace engine
