#include "engine/sequence/Sequence.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
Sequence::promise_type& Promise(Sequence::Handle h) { return h.promise(); }

void Suspend(Sequence::Handle h, WaitKind kind) {
  auto& p = Promise(h);
  p.wait = kind;
  p.suspendFrame = p.state->world->GetTime().frameCount;
}
}  // namespace

bool Sequence::await_suspend(Handle awaiting) {
  SequenceState* parent = Promise(awaiting).state;
  Object* owner = parent->owner.Get();
  if (!owner) return false;
  SequenceHandle child = parent->world->StartSequence(*owner, std::move(*this));
  if (!child.IsRunning()) return false;  // finished within its first step
  Suspend(awaiting, WaitKind::Sequence);
  Promise(awaiting).awaited = child.Lock();
  return true;
}

void SequenceHandle::await_suspend(Sequence::Handle awaiting) {
  Suspend(awaiting, WaitKind::Sequence);
  Promise(awaiting).awaited = _state.lock();
}

namespace wait {

void Seconds::await_suspend(Sequence::Handle h) const {
  Suspend(h, WaitKind::Seconds);
  auto& p = Promise(h);
  p.waitStart = p.state->world->GetTime().time;
  p.waitLength = seconds;
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
  Suspend(h, WaitKind::RealSeconds);
  auto& p = Promise(h);
  p.waitStart = p.state->world->GetTime().realtimeSinceStartup;
  p.waitLength = seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const { Suspend(h, WaitKind::NextFrame); }

void Until::await_suspend(Sequence::Handle h) {
  Suspend(h, WaitKind::Until);
  Promise(h).until = std::move(condition);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const { Suspend(h, WaitKind::EndOfFrame); }

}  // namespace wait
}  // namespace engine
