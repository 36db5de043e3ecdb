/*
 * Suspends a coroutine by recording in its SequenceState what it waits for and when the wait
 * began, for the scheduler to check later. Time waits store a start and a length, while waits on
 * another sequence also register with that sequence, so its end can wake them.
 */
#include "engine/sequence/Sequence.h"

namespace engine {

namespace {
SequenceState& StateOf(Sequence::Handle h) { return *h.promise().state; }

void Suspend(SequenceState& s, WaitKind kind) {
  s.wait = kind;
  s.suspendFrame = s.clock->frame;
  s.suspendedAtEnd = s.clock->endOfFramePass;
}

// The two links differ in ownership: the promise holds the target's state strongly, so it outlives
// the wait, while the target lists its waiter weakly, so the pair forms no ownership cycle.
void AwaitState(Sequence::Handle awaiting, const std::shared_ptr<SequenceState>& target) {
  SequenceState& s = StateOf(awaiting);
  Suspend(s, WaitKind::Sequence);
  awaiting.promise().awaited = target;
  target->waiters.push_back(s.weak_from_this());
}
}  // namespace

bool Sequence::await_suspend(Handle awaiting) {
  SequenceState& parent = StateOf(awaiting);
  // Careful: a sequence stopped during this step (its object switched off or destroyed)
  // must suspend here for good; going on without the sub-sequence could loop forever.
  if (parent.stopped) return true;
  SequenceHandle child = parent.scheduler->StartSubSequence(parent, std::move(*this));
  // Returning false resumes the awaiting coroutine at once; true keeps it suspended if the child's
  // first step stopped it.
  if (!child.IsRunning()) return parent.stopped;  // finished within its first step
  parent.child = child.Lock();
  AwaitState(awaiting, parent.child);
  return true;
}

void SequenceHandle::await_suspend(Sequence::Handle awaiting) { AwaitState(awaiting, _state.lock()); }

namespace wait {

void Seconds::await_suspend(Sequence::Handle h) const {
  SequenceState& s = StateOf(h);
  Suspend(s, WaitKind::Seconds);
  s.waitStart = s.clock->time;
  s.waitLength = seconds;
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
  SequenceState& s = StateOf(h);
  Suspend(s, WaitKind::RealSeconds);
  s.waitStart = s.clock->realTime;
  s.waitLength = seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const { Suspend(StateOf(h), WaitKind::NextFrame); }

void Until::await_suspend(Sequence::Handle h) {
  Suspend(StateOf(h), WaitKind::Until);
  h.promise().until = std::move(condition);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
  SequenceState& s = StateOf(h);
  Suspend(s, WaitKind::EndOfFrame);
  s.clock->endOfFrameWanted = true;
}

}  // namespace wait
}  // namespace engine
