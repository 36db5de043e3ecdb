/*
 * Runs timed changes of transforms, alphas and plain values in pooled slots. A creating call fills
 * a slot and returns a handle with its index and generation, through which settings are changed.
 * The world's TweenStep drives Step, which checks each target and calls Advance; that spends the
 * delay, reads the start through Begin, counts loops and writes through Apply. Finish writes the
 * end value, retires the slot and then runs the completion callback, while Retire alone ends a
 * tween silently. Retired slots stay listed until Compact frees them for reuse.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSlot.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {
// Frame times of 1/60 s do not add up exactly in binary: without a little slack a 0.5 s
// tween would end a frame late.
constexpr double kTimeEpsilon = 1e-6;

constexpr std::uint8_t kAxisX = 1;
constexpr std::uint8_t kAxisY = 2;
constexpr std::uint8_t kAxisZ = 4;

float Lerp(float a, float b, float e) {
  // In float, a + (b - a) can miss b: from 1e8 to 1 it gives 0, because b - a rounds to -1e8.
  // Returning b makes the last write exact. e is not clamped, so the back curves can pass either
  // end.
  if (e == 1.0f) return b;
  return a + (b - a) * e;
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float e) {
  return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
}

float SafeDuration(float d) { return d > 0.0f ? d : 0.0f; }  // also NaN

/// The punch's swing at progress u: half-sines, alternately forward and (scaled by elasticity)
/// backward, each smaller than the one before, and exactly 0 at both ends.
float PunchWave(float u, int halfSwings, float elasticity) {
  if (!(u > 0.0f) || u >= 1.0f) return 0.0f;
  // With 4 half-swings and u = 0.375, pos is 1.5, so i is 1 and local is 0.5: the peak of the
  // second swing. Its amplitude 0.75 becomes -0.75 with elasticity 1, while elasticity 0 flattens
  // the backward swings.
  const float pos = u * static_cast<float>(halfSwings);
  const int i = std::min(static_cast<int>(pos), halfSwings - 1);
  const float local = pos - static_cast<float>(i);
  float amplitude = 1.0f - static_cast<float>(i) / static_cast<float>(halfSwings);
  if (i % 2 == 1) amplitude *= -elasticity;
  return amplitude * std::sin(std::numbers::pi_v<float> * local);
}

glm::vec3 ReadVec3(TweenProperty p, const Transform& t) {
  switch (p) {
    case TweenProperty::Position: return t.Position();
    case TweenProperty::LocalScale: return t.LocalScale();
    case TweenProperty::LocalEuler: return t.LocalEulerAngles();
    case TweenProperty::Euler: return t.EulerAngles();
    default: return t.LocalPosition();
  }
}

void WriteVec3(TweenProperty p, Transform& t, const glm::vec3& v) {
  switch (p) {
    case TweenProperty::Position: t.SetPosition(v); break;
    case TweenProperty::LocalScale: t.SetLocalScale(v); break;
    case TweenProperty::LocalEuler: t.SetLocalEulerAngles(v); break;
    case TweenProperty::Euler: t.SetEulerAngles(v); break;
    default: t.SetLocalPosition(v); break;
  }
}

/// Writes only the tween's axes, leaving the others to whatever else moves them.
void WriteMasked(TweenProperty p, Transform& t, std::uint8_t axes, const glm::vec3& v) {
  if (axes == TweenSlot::kAllAxes) {
    WriteVec3(p, t, v);
    return;
  }
  // Reading first keeps the other components: with axes 2 and v = (9, 9, 9), a target at (1, 2, 3)
  // ends at (1, 9, 3). MoveX and MoveY can therefore run on one object together.
  glm::vec3 cur = ReadVec3(p, t);
  if (axes & kAxisX) cur.x = v.x;
  if (axes & kAxisY) cur.y = v.y;
  if (axes & kAxisZ) cur.z = v.z;
  WriteVec3(p, t, cur);
}
}  // namespace

// ---- Handle --------------------------------------------------------------------------------

TweenSlot* TweenHandle::Slot() const {
  // Both a vanished service and an outdated generation end in null here, so the other handle
  // methods need just one test.
  Tweens* owner = _owner.Get();
  return owner ? owner->SlotAt(_index, _generation) : nullptr;
}

bool TweenHandle::IsActive() const { return Slot() != nullptr; }

void TweenHandle::Kill(bool complete) {
  TweenSlot* s = Slot();
  if (!s) return;
  if (complete)
    _owner->Finish(*s, true);
  else
    _owner->Retire(*s);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenSlot* s = Slot()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenSlot* s = Slot()) s->delayLeft = SafeDuration(seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (TweenSlot* s = Slot()) {
    // Any negative count means endless, and 0 becomes 1.
    s->loops = count < 0 ? -1 : std::max(count, 1);
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (TweenSlot* s = Slot()) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // A second call replaces the earlier callback; they do not add up.
  if (TweenSlot* s = Slot()) s->onComplete = std::move(callback);
  return *this;
}

int TweenHandle::CompletedLoops() const {
  const TweenSlot* s = Slot();
  // The count lives in the slot, so it reads 0 once the tween is over.
  return s ? static_cast<int>(s->loopIndex) : 0;
}

// ---- Service -------------------------------------------------------------------------------

Tweens::Tweens(World& world) : _world(world) {
  _stepConnection = Connect(world.TweenStep, [this] {
    const Time& t = _world.GetTime();
    Step(t.deltaTime, t.unscaledDeltaTime);
  });
  // Step looks at the active state once per frame, so an object switched off and on between two
  // steps would keep its tweens without this. They stop where they are, and their completion
  // callbacks do not run.
  _deactivatedConnection = Connect(world.ObjectDeactivated, [this](Object& o) { KillTweensOf(o, false); });
}

// Handles share this life block, so clearing the flag makes those that outlive the service
// inactive.
Tweens::~Tweens() { _life->alive = false; }

// Installs the service on the first call for a world and finds that one afterwards.
Tweens& Tweens::Of(World& world) {
  if (Tweens* t = world.Find<Tweens>()) return *t;
  return world.Install(std::make_unique<Tweens>(world));
}

// A handle made at generation 1 stops matching when Retire moves the slot to 2, even after a new
// tween has taken the slot over.
TweenSlot* Tweens::SlotAt(std::uint32_t index, std::uint32_t generation) const {
  if (index >= _slots.size()) return nullptr;
  TweenSlot* s = _slots[index].get();
  return (s->alive && s->generation == generation) ? s : nullptr;
}

TweenHandle Tweens::HandleOf(const TweenSlot& s) const {
  return TweenHandle(Ref<Tweens>(const_cast<Tweens*>(this), _life), s.index, s.generation);
}

// Takes a slot from the free list or grows the pool, then appends it to the active list. Slots sit
// behind unique_ptr, so a reference held by Step or Finish stays valid when a callback starts a
// tween and _slots grows.
TweenSlot& Tweens::NewSlot(Object* target) {
  TweenSlot* s = nullptr;
  if (!_free.empty()) {
    s = _slots[_free.back()].get();
    _free.pop_back();
  } else {
    _slots.push_back(std::make_unique<TweenSlot>());
    s = _slots.back().get();
    s->index = static_cast<std::uint32_t>(_slots.size() - 1);
  }
  // These two must survive the reset below: a generation falling back to 1 could let handles of a
  // finished tween control the new one, and a lost index would make HandleOf point at another
  // slot.
  const std::uint32_t index = s->index;
  const std::uint32_t generation = s->generation;
  *s = TweenSlot{};
  s->index = index;
  s->generation = generation;
  s->alive = true;
  s->ease = kDefaultEase;
  if (target) {
    s->hasTarget = true;
    s->target = target->SelfRef();
  }
  _active.push_back(index);
  ++_aliveCount;
  return *s;
}

// Leaves the start value unread until Begin. A destroyed target gives an empty handle, on which
// chained settings do nothing.
TweenHandle Tweens::Make(Object& target, TweenProperty property, std::uint8_t axes, const glm::vec3& to,
                         float duration) {
  if (target.IsDestroyed()) return {};
  TweenSlot& s = NewSlot(&target);
  s.property = property;
  s.axes = axes;
  s.to = to;
  s.duration = SafeDuration(duration);
  return HandleOf(s);
}

// Begin reads the rest value into from, and to holds the amount. The wave is 0 at both ends, so
// the last write restores the rest value. Vibrato counts half-swings per second: 10 over 0.5 s
// gives 5, and the minimum of 2 leaves one forward and one backward.
TweenHandle Tweens::MakePunch(Object& target, TweenProperty property, const glm::vec3& amount, float duration,
                              int vibrato, float elasticity) {
  if (target.IsDestroyed()) return {};
  TweenSlot& s = NewSlot(&target);
  s.kind = TweenSlot::Kind::Punch;
  s.property = property;
  s.to = amount;
  s.duration = SafeDuration(duration);
  s.ease = Ease::Linear;
  // A hair of slack so that 10 x 0.3 s counts as 3 half-swings, not 2.
  const int swings = static_cast<int>(std::floor(static_cast<float>(vibrato) * s.duration + 1e-3f));
  s.halfSwings = std::max(2, swings);
  s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return HandleOf(s);
}

TweenHandle Tweens::Move(Object& target, const glm::vec3& to, float duration) {
  return Make(target, TweenProperty::Position, TweenSlot::kAllAxes, to, duration);
}
TweenHandle Tweens::MoveX(Object& target, float to, float duration) {
  // The number fills all three components, but the axis bit lets only x reach the target.
  return Make(target, TweenProperty::Position, kAxisX, glm::vec3(to), duration);
}
TweenHandle Tweens::MoveY(Object& target, float to, float duration) {
  return Make(target, TweenProperty::Position, kAxisY, glm::vec3(to), duration);
}
TweenHandle Tweens::MoveZ(Object& target, float to, float duration) {
  return Make(target, TweenProperty::Position, kAxisZ, glm::vec3(to), duration);
}
TweenHandle Tweens::LocalMove(Object& target, const glm::vec3& to, float duration) {
  return Make(target, TweenProperty::LocalPosition, TweenSlot::kAllAxes, to, duration);
}
TweenHandle Tweens::LocalMoveX(Object& target, float to, float duration) {
  return Make(target, TweenProperty::LocalPosition, kAxisX, glm::vec3(to), duration);
}
TweenHandle Tweens::LocalMoveY(Object& target, float to, float duration) {
  return Make(target, TweenProperty::LocalPosition, kAxisY, glm::vec3(to), duration);
}
TweenHandle Tweens::LocalMoveZ(Object& target, float to, float duration) {
  return Make(target, TweenProperty::LocalPosition, kAxisZ, glm::vec3(to), duration);
}
TweenHandle Tweens::Scale(Object& target, const glm::vec3& to, float duration) {
  return Make(target, TweenProperty::LocalScale, TweenSlot::kAllAxes, to, duration);
}
TweenHandle Tweens::Scale(Object& target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

// Keeps the angles in two forms: Euler mode interpolates them component by component, the other
// mode slerps to qTo. Going from 0 to 360 degrees is a full turn in Euler mode and no turn in the
// other, where both are the same orientation.
TweenHandle Tweens::Rotate(Object& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
  TweenHandle h = Make(target, mode == RotateMode::Euler ? TweenProperty::Euler : TweenProperty::Rotation,
                       TweenSlot::kAllAxes, eulerDegrees, duration);
  if (TweenSlot* s = h.Slot()) s->qTo = EulerToQuat(eulerDegrees);
  return h;
}

TweenHandle Tweens::LocalRotate(Object& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
  TweenHandle h = Make(target, mode == RotateMode::Euler ? TweenProperty::LocalEuler : TweenProperty::LocalRotation,
                       TweenSlot::kAllAxes, eulerDegrees, duration);
  if (TweenSlot* s = h.Slot()) s->qTo = EulerToQuat(eulerDegrees);
  return h;
}

TweenHandle Tweens::PunchScale(Object& target, const glm::vec3& amount, float duration, int vibrato, float elasticity) {
  return MakePunch(target, TweenProperty::LocalScale, amount, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchPosition(Object& target, const glm::vec3& amount, float duration, int vibrato,
                                  float elasticity) {
  return MakePunch(target, TweenProperty::LocalPosition, amount, duration, vibrato, elasticity);
}

// Begin calls the getter once, after the delay; from then on only the setter runs. The target is
// never written directly, but the tween stops when it is destroyed or inactive.
TweenHandle Tweens::Float(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration) {
  assert(getter && setter);
  TweenHandle h = Make(target, TweenProperty::Float, TweenSlot::kAllAxes, glm::vec3(to), duration);
  if (TweenSlot* s = h.Slot()) {
    s->getFloat = std::move(getter);
    s->setFloat = std::move(setter);
  }
  return h;
}

TweenHandle Tweens::Fade(FadeGroup& group, float to, float duration) {
  FadeGroup* g = &group;
  TweenHandle h = Float(
      group.GetObject(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
  // The lambdas hold a raw pointer to the component, which may be destroyed while its object lives
  // on. The guard lets TargetLive notice that before either lambda touches the pointer.
  if (TweenSlot* s = h.Slot()) s->guard = group.LifeBlock();
  return h;
}

TweenHandle Tweens::Fade(Image& image, float to, float duration) {
  Image* i = &image;
  TweenHandle h = Float(
      image.GetObject(), [i] { return i->color.w; }, [i](float a) { i->color.w = a; }, to, duration);
  if (TweenSlot* s = h.Slot()) s->guard = image.LifeBlock();
  return h;
}

TweenHandle Tweens::Fade(Label& label, float to, float duration) {
  Label* l = &label;
  TweenHandle h = Float(
      label.GetObject(), [l] { return l->color.w; }, [l](float a) { l->color.w = a; }, to, duration);
  if (TweenSlot* s = h.Slot()) s->guard = label.LifeBlock();
  return h;
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue, Object* target) {
  assert(onValue);
  if (target && target->IsDestroyed()) return {};
  TweenSlot& s = NewSlot(target);
  s.property = TweenProperty::Float;
  // Tells Begin to leave from alone, so no getter is needed. Without a target, nothing ties the
  // tween to an object's life: whatever onValue captures must last until the tween completes or is
  // killed.
  s.fromFixed = true;
  s.from = glm::vec3(from);
  s.to = glm::vec3(to);
  s.duration = SafeDuration(duration);
  s.setFloat = std::move(onValue);
  return HandleOf(s);
}

TweenHandle Tweens::Value(const glm::vec3& from, const glm::vec3& to, float duration,
                          std::function<void(const glm::vec3&)> onValue, Object* target) {
  assert(onValue);
  if (target && target->IsDestroyed()) return {};
  TweenSlot& s = NewSlot(target);
  s.property = TweenProperty::Vec3;
  s.fromFixed = true;
  s.from = from;
  s.to = to;
  s.duration = SafeDuration(duration);
  s.setVec3 = std::move(onValue);
  return HandleOf(s);
}

// ---- Control -------------------------------------------------------------------------------

int Tweens::KillTweensOf(const Object& target, bool complete) {
  const Life* life = target.LifeBlock().get();
  int killed = 0;
  // Index loop over the tweens present now: completion callbacks may start new ones.
  const std::size_t n = _active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenSlot& s = *_slots[_active[i]];
    // Retired entries stay in the list until Compact, and a callback earlier in this loop may have
    // ended later ones, hence the alive test.
    if (!s.alive || !s.hasTarget || s.target.LifeBlock().get() != life) continue;
    ++killed;
    if (complete)
      Finish(s, true);
    else
      Retire(s);
  }
  return killed;
}

void Tweens::KillAll(bool complete) {
  // Fixing the count first spares tweens started by completion callbacks; otherwise a chain that
  // restarts itself would keep this loop going.
  const std::size_t n = _active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenSlot& s = *_slots[_active[i]];
    if (!s.alive) continue;
    if (complete)
      Finish(s, true);
    else
      Retire(s);
  }
}

int Tweens::CountTweensOf(const Object& target) const {
  const Life* life = target.LifeBlock().get();
  int n = 0;
  for (std::uint32_t i : _active) {
    const TweenSlot& s = *_slots[i];
    // Retired entries still waiting for Compact are not counted.
    n += s.alive && s.hasTarget && s.target.LifeBlock().get() == life;
  }
  return n;
}

// ---- Stepping ------------------------------------------------------------------------------

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
  // While this is set, Compact does nothing, as removing entries would shift the list under the
  // index loop. It must be cleared before the call at the end.
  _stepping = true;
  // Tweens started during this step (by completion callbacks) take their first step next
  // frame.
  const std::size_t n = _active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenSlot& s = *_slots[_active[i]];
    if (!s.alive) continue;
    // Checked before Advance, so that no getter or setter runs for a lost target. The tween ends
    // without its completion callback.
    if (!TargetLive(s)) {
      Retire(s);
      continue;
    }
    Advance(s, s.unscaled ? unscaledDeltaTime : deltaTime);
  }
  _stepping = false;
  Compact();
}

bool Tweens::TargetLive(const TweenSlot& s) const {
  if (s.guard && !s.guard->alive) return false;
  if (!s.hasTarget) return true;
  const Object* o = s.target.Get();
  return o && o->ActiveInHierarchy();
}

void Tweens::Advance(TweenSlot& s, double dt) {
  if (s.delayLeft > 0.0f) {
    // With 0.05 s of delay left and a frame of 0.08 s, left is -0.03: the tween starts in this
    // frame and advances by 0.03 s.
    const double left = static_cast<double>(s.delayLeft) - dt;
    if (left > kTimeEpsilon) {
      s.delayLeft = static_cast<float>(left);
      return;
    }
    s.delayLeft = 0.0f;
    dt = left < 0.0 ? -left : 0.0;  // the rest of the frame goes to the tween
  }
  if (!s.started) Begin(s);
  s.elapsed += dt;
  const double duration = s.duration;
  // One long frame may close several loops: with duration 0.5 and elapsed 1.2, an endless tween
  // counts two loops and goes on at 0.2. The start value is not read again between loops.
  while (s.elapsed + kTimeEpsilon >= duration) {
    // With loops = 3 the last index is 2; with -1 this never holds.
    const bool last = s.loops >= 0 && s.loopIndex + 1 >= s.loops;
    if (last) {
      Finish(s, true);
      return;
    }
    // The slack can close a loop slightly early, which makes the difference negative; max keeps
    // progress from dropping below 0.
    s.elapsed = std::max(0.0, s.elapsed - duration);
    ++s.loopIndex;
    if (duration <= 0.0) break;  // endless loops of no length: one loop per frame
  }
  Apply(s, duration > 0.0 ? static_cast<float>(s.elapsed / duration) : 1.0f);
}

void Tweens::Begin(TweenSlot& s) {
  s.started = true;
  if (s.fromFixed) return;
  if (s.property == TweenProperty::Float) {
    s.from = glm::vec3(s.getFloat());
    return;
  }
  const Object* o = s.target.Get();
  if (!o) return;
  const Transform& t = o->GetTransform();
  // Reads the start in the form Apply needs: a quaternion for slerped rotations, a vector for the
  // rest, including a punch's rest value.
  switch (s.property) {
    case TweenProperty::LocalRotation: s.qFrom = t.LocalRotation(); break;
    case TweenProperty::Rotation: s.qFrom = t.Rotation(); break;
    default: s.from = ReadVec3(s.property, t); break;
  }
  // Careful: slerp takes the short way only between quaternions in the same hemisphere.
  if (glm::dot(s.qFrom, s.qTo) < 0.0f) s.qTo = -s.qTo;
}

void Tweens::Apply(TweenSlot& s, float progress) {
  float u = progress;
  // Indices start at 0, so odd loops run backwards. Flipping before the easing makes the way back
  // retrace the same curve in reverse.
  if (s.loopType == LoopType::Yoyo && (s.loopIndex % 2) == 1) u = 1.0f - u;
  const float e = Evaluate(s.ease, u);

  if (s.property == TweenProperty::Float) {
    if (s.setFloat) s.setFloat(Lerp(s.from.x, s.to.x, e));
    return;
  }
  if (s.property == TweenProperty::Vec3) {
    if (s.setVec3) s.setVec3(Lerp(s.from, s.to, e));
    return;
  }
  Object* o = s.target.Get();
  if (!o) return;
  Transform& t = o->GetTransform();
  if (s.kind == TweenSlot::Kind::Punch) {
    WriteMasked(s.property, t, s.axes, s.from + s.to * PunchWave(e, s.halfSwings, s.elasticity));
    return;
  }
  if (s.property == TweenProperty::LocalRotation || s.property == TweenProperty::Rotation) {
    // Eased values beyond 0..1 from the back curves are held at the end quaternions, so slerped
    // rotations do not overshoot; Euler rotations do.
    glm::quat q = e >= 1.0f ? s.qTo : (e <= 0.0f ? s.qFrom : glm::slerp(s.qFrom, s.qTo, e));
    if (s.property == TweenProperty::LocalRotation)
      t.SetLocalRotation(q);
    else
      t.SetRotation(q);
    return;
  }
  WriteMasked(s.property, t, s.axes, Lerp(s.from, s.to, e));
}

void Tweens::Finish(TweenSlot& s, bool applyEnd) {
  if (!s.alive) return;
  if (applyEnd && TargetLive(s)) {
    if (!s.started) Begin(s);
    // Apply takes the direction from loopIndex, so it must name the final loop even when a kill
    // completes the tween early. A Yoyo tween with 2 loops gets index 1 and therefore ends on its
    // start value.
    if (s.loops > 0) s.loopIndex = s.loops - 1;
    Apply(s, 1.0f);
    if (!s.alive) return;  // killed or completed by its own setter
  }
  // Retire before calling back: the callback may kill, complete or start tweens, and must
  // find this one over. The callback itself moves out so that it survives a slot reuse.
  std::function<void()> callback = std::move(s.onComplete);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  s.onComplete = nullptr;
  Retire(s);
  if (callback) callback();
}

void Tweens::Retire(TweenSlot& s) {
  // Keeps a repeated call from lowering the alive count or raising the generation twice.
  if (!s.alive) return;
  s.alive = false;
  // Makes all existing handles to this tween inactive at once, before the slot is reused.
  ++s.generation;
  --_aliveCount;
  // The callbacks stay until Compact: one of them may be the caller.
}

void Tweens::Compact() {
  if (_stepping) return;
  // Keeps the remaining tweens in creation order. Callbacks and references are dropped here rather
  // than on reuse, so an idle slot does not hold on to what they captured.
  std::erase_if(_active, [this](std::uint32_t i) {
    TweenSlot& s = *_slots[i];
    if (s.alive) return false;
    s.ClearCallbacks();
    s.target.Reset();
    s.guard.reset();
    _free.push_back(i);
    return true;
  });
}

}  // namespace engine
