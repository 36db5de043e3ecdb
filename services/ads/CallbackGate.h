#pragma once
// Lets callbacks from other threads into an object only while it lives. The SDK keeps
// calling back into ads the game has dropped, on its own thread, so every such callback
// passes the gate first; closing the gate waits for the ones already inside.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class CallbackGate {
 public:
  /// Held while a callback runs inside; empty when the gate was closed.
  class Pass {
   public:
    Pass() = default;
    Pass(Pass&& other) noexcept : _gate(std::exchange(other._gate, nullptr)) {}
    Pass& operator=(Pass&&) = delete;
    ~Pass();
    explicit operator bool() const { return _gate != nullptr; }

   private:
    friend class CallbackGate;
    explicit Pass(CallbackGate* gate) : _gate(gate) {}
    CallbackGate* _gate = nullptr;
  };

  /// Any thread; callbacks may nest (a callback that triggers another on its own thread).
  Pass Enter();
  /// Lets nothing in from now on and waits until no other thread is inside. Callbacks of
  /// the closing thread itself are not waited for (it would wait on itself).
  void Close();
  bool IsOpen() const;

 private:
  void Leave();

  mutable std::mutex _mutex;
  std::condition_variable _left;
  std::vector<std::thread::id> _inside;  // one entry per pass held
  bool _open = true;
};
