#pragma once
// Base of every scene component. Hooks are optional: the world calls a per-frame, late,
// fixed or debug-drawing hook only on components whose class overrides it.
#include <cstdint>
#include <string>

#include "engine/core/Life.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
class Log;
class Random;
class PreferenceStore;
class Analytics;
class Input;
class Trace;
struct Time;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() { _life->alive = false; }

  // Lifecycle hooks, in the order the world calls them.
  virtual void Awake() {}        ///< once, when the object is first active
  virtual void OnEnable() {}     ///< each time it becomes enabled and active
  virtual void Start() {}        ///< once, before its first frame step, while enabled
  virtual void FixedUpdate() {}  ///< each fixed step, before the physics step
  virtual void Update() {}       ///< each frame
  virtual void LateUpdate() {}   ///< each frame, after sequences and tweens
  virtual void OnDisable() {}    ///< each time it stops being enabled and active
  virtual void OnDestroy() {}    ///< once, at the end of the frame it was destroyed in
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// Immediate-mode debug drawing (debug buttons), called by front ends that show it.
  virtual void OnDebugGui() {}

  Object& GetObject() const { return *_object; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return !_life->alive; }
  Ref<Component> SelfRef() { return Ref<Component>(this, _life); }
  const LifePtr& LifeBlock() const { return _life; }

  // Timed sequences run on this component's object, and end when it or the component
  // is destroyed, or the object is switched off.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  /// Stops every sequence of this component's object.
  void StopAllSequences();

  // Shortcuts to the world's services.
  Log& GetLog() const;
  Random& Rng() const;
  PreferenceStore& Prefs() const;
  Analytics& GetAnalytics() const;
  Input& GetInput() const;
  const Time& GetTime() const;

 protected:
  /// False inside the constructor, before the component is added to an object.
  bool HasObject() const { return _object != nullptr; }

 private:
  friend class Object;
  friend class World;
  Object* _object = nullptr;
  LifePtr _life = MakeLife();
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  // Neither a Start nor a frame step to run: it counts as started once enabled, without a
  // place in the start queue (most components of a level's items are such).
  bool _nothingToStart = false;
  bool _destroyHookRan = false;
  bool _onEnableRan = false;  // OnEnable ran and OnDisable has not yet
  bool _runnable = false;     // started, enabled, active: may take frame steps
  bool _journaled = false;    // listed in the world's change journal since it was last read
  unsigned char _lists = 0;   // the world's hook lists it is in (detail::HookBits)
  std::uint64_t _serial = 0;  // when it was added: an object's components are in this order
};

/// Handle to a component of a given type.
template <class T>
Ref<T> RefOf(T* c) {
  return c ? Ref<T>(c, c->LifeBlock()) : Ref<T>();
}

}  // namespace engine
