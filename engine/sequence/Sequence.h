#pragma once
// Timed sequences written as C++20 coroutines. A sequence belongs to a scene object:
// starting it runs its first step inside the start call, and it stops when stopped by
// handle, when its owner stops all, or when its object is switched off or destroyed.
//
//   engine::Sequence Blink(Label* label) {
//     for (int i = 0; i < 3; ++i) {
//       label->SetVisible(!label->Visible());
//       co_await engine::wait::Seconds(0.5f);
//     }
//   }
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Life.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
struct SequenceState;
class SequenceScheduler;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Sequence };

/// The coroutine type of a timed sequence.
class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::function<bool()> until;
    std::shared_ptr<SequenceState> awaited;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (_handle) _handle.destroy();
  }

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

  // Awaiting a sequence inside another starts it on the same object and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  explicit Sequence(Handle h) : _handle(h) {}
  Handle _handle;
};

/// What the waits read of the world's clock; the world keeps it current.
struct SequenceClock {
  std::int64_t frame = 0;
  double time = 0.0;
  double realTime = 0.0;
  bool endOfFramePass = false;    ///< the pass after the late hooks is running
  bool endOfFrameWanted = false;  ///< some sequence waits for the end of a frame
};

/// Scheduler bookkeeping of one running sequence; shared with its handles. The wait is
/// kept here rather than in the coroutine frame so that the scheduler's per-frame check
/// does not touch the frame of a sequence that is not due.
struct SequenceState : std::enable_shared_from_this<SequenceState> {
  Sequence::Handle handle;
  SequenceScheduler* scheduler = nullptr;
  SequenceClock* clock = nullptr;
  Ref<Object> owner;
  /// Liveness of the component that started it, if one did: the sequence ends with it.
  LifePtr starter;
  /// The sub-sequence this one awaits; stopping this one stops it too.
  std::shared_ptr<SequenceState> child;
  /// Sequences that await this one; they continue as soon as it finishes.
  std::vector<std::weak_ptr<SequenceState>> waiters;
  WaitKind wait = WaitKind::None;
  bool suspendedAtEnd = false;  // suspended during the end-of-frame pass
  std::int64_t suspendFrame = 0;
  double waitStart = 0.0;
  double waitLength = 0.0;
  bool done = false;
  bool stopped = false;
  bool running = false;
};

/// Weak handle to a started sequence.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> s) : _state(std::move(s)) {}
  /// True while the sequence has neither finished nor been stopped.
  bool IsRunning() const {
    auto s = _state.lock();
    return s && !s->done && !s->stopped;
  }
  explicit operator bool() const { return !_state.expired(); }
  std::shared_ptr<SequenceState> Lock() const { return _state.lock(); }
  void Reset() { _state.reset(); }

  // Awaiting a handle waits until that sequence ends (finishes or is stopped).
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Sequence::Handle awaiting);
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<SequenceState> _state;
};

/// Runs the sequences: a sequence awaited inside another is started through it, on the
/// awaiting one's object. The world implements it.
class SequenceScheduler {
 public:
  virtual ~SequenceScheduler() = default;
  virtual SequenceHandle StartSubSequence(SequenceState& parent, Sequence child) = 0;
};

namespace wait {

/// Seconds of scaled game time; 0 or less resumes on the next frame.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Seconds of real (unscaled) time.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// One frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Until the condition holds; checked at once, then once per frame (after the per-frame hooks).
struct Until {
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

/// The end of this frame, after the late hooks.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace wait
}  // namespace engine
