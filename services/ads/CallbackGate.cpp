/*
 * Keeps a list of thread ids, one per pass, that Enter adds to, a dying Pass removes from and
 * Close waits on.
 */
#include "services/ads/CallbackGate.h"

#include <algorithm>

CallbackGate::Pass::~Pass() {
  if (_gate) _gate->Leave();
}

CallbackGate::Pass CallbackGate::Enter() {
  std::lock_guard lock(_mutex);
  if (!_open) return Pass();
  _inside.push_back(std::this_thread::get_id());
  return Pass(this);
}

void CallbackGate::Leave() {
  std::lock_guard lock(_mutex);
  auto it = std::find(_inside.begin(), _inside.end(), std::this_thread::get_id());
  if (it != _inside.end()) _inside.erase(it);
  _left.notify_all();
}

void CallbackGate::Close() {
  std::unique_lock lock(_mutex);
  _open = false;
  const auto self = std::this_thread::get_id();
  // If A closes while the list holds A, A, B, the wait ends once B has left.
  _left.wait(lock, [&] { return std::all_of(_inside.begin(), _inside.end(), [&](auto id) { return id == self; }); });
}

bool CallbackGate::IsOpen() const {
  std::lock_guard lock(_mutex);
  return _open;
}
