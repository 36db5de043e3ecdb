#pragma once
// The running game: scene objects, the frame loop, scenes and templates, and the services
// every component reaches through its object (log, random, preferences, analytics, input,
// trace, and whatever the modules install).
//
// Frame order (Step):
//   scene activation due → fixed steps (fixed hooks, physics, contacts) → 2D triggers → input →
//   start hooks → per-frame hooks → sequences → tweens → late hooks → end-of-frame
//   sequences → deferred destruction. Rendering is the front end's, after Step.
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/analytics/Analytics.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Status.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoad.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"

namespace engine {

/// Builds a scene's objects from code and the content of assets/. Fails with a message that
/// names the file and what is wrong; a failed build leaves the loaded scenes as they were.
using SceneBuilder = std::function<Status(World&)>;
/// Builds a fresh object tree and returns its root ("prefab").
using Template = std::function<Object&(World&)>;

class World final : private SequenceScheduler {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Objects -------------------------------------------------------------------------
  Object& CreateObject(std::string name, Transform* parent = nullptr);
  /// Makes an instance of a template; creation and enable hooks run inside this call.
  Object& Instantiate(const Template& tmpl, const glm::vec3& position = glm::vec3(0.0f),
                      const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
  /// Deferred to the end of the frame; the object and its components test absent at once.
  void Destroy(Object& object);
  void Destroy(Component& component);
  /// Marks a root object (and so its subtree) to survive scene loads.
  void DontDestroyOnLoad(Object& object);
  /// Runs a build step: objects made inside get their creation hooks when it returns.
  template <class Fn>
  decltype(auto) Build(Fn&& fn) {
    BeginBuild();
    struct End {
      World* w;
      ~End() { w->EndBuild(); }
    } end{this};
    return fn();
  }

  /// The first active, enabled component of a type in the loaded scenes, in load order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const TypedComponent& e : Indexed<T>())
      if (e.component && Visible(*e.component, includeInactive)) return static_cast<T*>(e.typed);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypedComponent& e : Indexed<T>())
      if (e.component && Visible(*e.component, includeInactive)) out.push_back(static_cast<T*>(e.typed));
    return out;
  }
  /// The first live object with that name (active or not), or nullptr.
  Object* FindObject(const std::string& name) const;
  /// Objects not yet freed (the destroyed ones until the end of their frame), in creation order.
  class ObjectRange;
  std::size_t ObjectCount() const { return _objects.size() - _freedSlots; }
  ObjectRange Objects() const;
  /// Components whose class draws debug interface (overrides OnDebugGui), in the order they
  /// were added, live or not yet freed: callers skip the destroyed, disabled and inactive.
  const std::vector<Component*>& DebugGuiComponents() const { return _debugList; }

  // ---- Change journal ------------------------------------------------------------------
  /// What changed in the scene since a reader last looked, for caches of what is derived
  /// from it (the renderer's draw lists): transforms whose own placement or parent changed
  /// (everything below them moved with them), components added, switched on or off,
  /// destroyed or marked changed (NoteChanged), and components freed since (addresses only,
  /// never to be followed; a new component may take the same address, listed after).
  struct Changes {
    std::vector<Transform*> transforms;
    std::vector<Component*> components;
    std::vector<const Component*> freed;
    void Clear() {
      transforms.clear();
      components.clear();
      freed.clear();
    }
  };
  /// A reader's note of the last reading it took.
  struct ChangeTicket {
    std::weak_ptr<const int> world;
    std::uint64_t reading = 0;
  };
  /// Moves the changes since the reader's last reading into `out` and returns true; or
  /// returns false when `ticket` is not the last reading of this world (a first reading,
  /// or another reader read in between): the reader must look at the whole scene. The
  /// journal is kept from the first reading on; a world nobody reads keeps none.
  bool TakeChanges(ChangeTicket& ticket, Changes& out) const;
  /// Something a reader derives from this component changed (a renderer's material).
  void NoteChanged(Component& c) {
    if (_journalOn && !c._journaled) JournalComponent(c);
  }

  // ---- Scenes --------------------------------------------------------------------------
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return _scenes.count(name) > 0; }
  /// Starts an asynchronous load that replaces the loaded scenes. An unknown name is
  /// logged and reported through the handle (Failed), never a crash.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  /// Loads a scene now (start-up and tests). Called from inside a frame, the old objects
  /// test absent at once and their memory goes at the end of the frame. Fails while
  /// objects are being built (inside a template or a scene builder).
  Status LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return _activeScene; }

  // ---- Frame loop ----------------------------------------------------------------------
  /// Advances one frame of dt real seconds.
  void Step(float dt);
  /// Runs frames of dt until the given game seconds have passed.
  void RunFor(double seconds, float dt = 1.0f / 60.0f);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  /// Tells every component that the application gained or lost focus.
  void SetFocus(bool hasFocus);
  bool HasFocus() const { return _hasFocus; }
  /// Development shortcuts (keys that change saved progress or the hole, debug windows and
  /// overlays) are live only in dev mode: the --dev run, tests that ask for it, staging scenes.
  bool DevMode() const { return _devMode; }
  void SetDevMode(bool on) { _devMode = on; }

  const Time& GetTime() const { return _time; }
  /// A negative scale (or one that is not a number) stops the clock.
  void SetTimeScale(float scale) { _time.timeScale = scale > 0.0f ? scale : 0.0f; }
  void SetTargetFrameRate(int fps) { _time.targetFrameRate = fps; }

  // ---- Sequences -----------------------------------------------------------------------
  /// Runs the first step now; an inactive or destroyed owner gets a warning and no sequence.
  SequenceHandle StartSequence(Object& owner, Sequence sequence);
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences(Object& owner);
  std::size_t RunningSequenceCount() const;

  // ---- Services ------------------------------------------------------------------------
  Log& GetLog() { return _log; }
  Random& Rng() { return _random; }
  Input& GetInput() { return _input; }
  const Input& GetInput() const { return _input; }
  Trace& GetTrace() { return _trace; }
  PreferenceStore& Prefs() { return *_prefs; }
  void SetPreferences(std::unique_ptr<PreferenceStore> prefs);
  Analytics& GetAnalytics() { return *_analytics; }
  void SetAnalytics(std::unique_ptr<Analytics> analytics);

  /// Installs a module service (physics, sound, tweens, ads...), owned by the world.
  template <class T>
  T& Install(std::unique_ptr<T> service) {
    T& ref = *service;
    _services[std::type_index(typeid(T))] = std::make_unique<Holder<T>>(std::move(service));
    return ref;
  }
  /// The installed service of that type, or nullptr.
  template <class T>
  T* Find() const {
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<Holder<T>*>(it->second.get())->value.get();
  }

  // Hooks for modules that take part in the frame.
  Event<float> PhysicsStep;          ///< in each fixed step, after the fixed hooks: step dt
  Event<> AfterFixedSteps;           ///< each frame, after the fixed steps: the 2D triggers follow
  Event<> TweenStep;                 ///< after sequences
  Event<Object&> ObjectDeactivated;  ///< an object went inactive or was destroyed
  Event<const std::string&> SceneActivated;

 private:
  friend class Object;
  friend class Component;
  friend class Sequence;
  friend class Transform;
  struct DispatchScope;
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
    std::unique_ptr<T> value;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<SceneLoad> handle;
    std::int64_t requestFrame;
  };

  // Every component of a type, in load order, found once and kept until a component is
  // added or freed: searches by type cost what they find, not what the scene holds.
  /// A component's place in load order: its object's creation, then its own addition.
  using LoadOrder = std::pair<std::uint64_t, std::uint64_t>;
  static LoadOrder OrderOf(const Component& c) { return {c.GetObject()._serial, c._serial}; }
  struct TypedComponent {
    Component* component;
    void* typed;  ///< the same component as the searched type
  };
  // An index that is up to date follows additions to the newest object and frees in place.
  // A freed component leaves a gap (a null entry) found by its place in load order, so
  // freeing costs what is freed; the gaps are squeezed out once they are a good part of it.
  struct TypeIndex {
    std::uint64_t generation = ~std::uint64_t{0};
    std::vector<TypedComponent> entries;
    std::vector<LoadOrder> order;  ///< each entry's place in load order, gaps included
    std::size_t gaps = 0;
    void* (*cast)(Component*) = nullptr;  ///< the component as the indexed type, or null
  };
  template <class T>
  const std::vector<TypedComponent>& Indexed() const {
    TypeIndex& index = _typeIndex[std::type_index(typeid(T))];
    if (index.generation != _componentGeneration) {
      index.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
      index.entries.clear();
      index.order.clear();
      index.gaps = 0;
      for (const auto& o : _objects)
        if (o)
          for (const auto& c : o->Components())
            if (auto* t = dynamic_cast<T*>(c.get())) {
              index.entries.push_back({c.get(), t});
              index.order.push_back(OrderOf(*c));
            }
      index.generation = _componentGeneration;
    }
    return index.entries;
  }
  void IndexAdded(Component& c);
  void IndexFreed(const std::vector<Component*>& freed);
  static void RemoveFromIndex(TypeIndex& index, Component& c);
  static bool Visible(const Component& c, bool includeInactive) {
    const Object& o = c.GetObject();
    if (o.IsDestroyed() || o.IsPending() || c.IsDestroyed()) return false;
    return includeInactive || (o.ActiveInHierarchy() && c.Enabled());
  }

  void JournalTransform(Transform& t) {
    if (!_journalOn) return;
    t._journaled = true;
    _changes.transforms.push_back(&t);
  }
  void JournalComponent(Component& c) {
    c._journaled = true;
    _changes.components.push_back(&c);
  }
  void Journal(Component& c) { NoteChanged(c); }
  void JournalFreed(const std::vector<Component*>& dying);

  void BeginBuild() { ++_buildDepth; }
  void EndBuild();
  void Awaken(Object& o);
  void OnComponentAdded(Component& c, unsigned hookMask);
  void PropagateActive(Object& o, bool parentActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void UpdateRunnable(Component& c);
  void MarkDestroyed(Object& o);
  void MarkDestroyed(Component& c);
  void ProcessDestroyed();
  void ActivatePendingLoad();
  Status ActivateScene(const std::string& name);
  /// Logs a failed scene load as an error the first time this scene fails this way: a
  /// request repeated after a failure (a player tapping again) does not fill the log.
  void ReportLoadFailure(const std::string& name, const std::string& error);
  void RunStartQueue();
  void RunDestroyHook(Component& c);
  SequenceHandle Launch(Object& owner, Sequence sequence, LifePtr starter);
  SequenceHandle StartSubSequence(SequenceState& parent, Sequence child) override;
  void StopSequencesStartedBy(Component& c);
  void Stop(SequenceState& s);
  void FinishSequence(SequenceState& s);
  void RunSequences(bool endOfFrame);
  void ResumeSequence(SequenceState& s);
  void WirePrefsTrace();
  void WireAnalyticsTrace();

  Time _time;
  SequenceClock _clock;
  double _fixedAccumulator = 0.0;
  bool _hasFocus = true;
  bool _devMode = false;
  int _buildDepth = 0;
  // Hooks of the world's own are on the stack: freeing objects now could pull memory
  // from under them, so destruction waits for the end of the frame.
  int _dispatchDepth = 0;
  bool _destroying = false;
  // Objects in creation order; a freed one leaves a null slot until the slots are
  // squeezed, so freeing a few costs what they cost. Each slot's creation number, kept
  // with it, finds an object's slot without reading the others.
  std::vector<std::unique_ptr<Object>> _objects;
  std::vector<std::uint64_t> _objectSerials;
  std::size_t _freedSlots = 0;
  std::uint64_t _nextObjectSerial = 0;
  std::uint64_t _nextComponentSerial = 0;
  std::vector<Object*> _dyingObjects;  ///< marked destroyed, memory not yet freed
  std::vector<Object*> _pendingObjects;
  std::vector<Component*> _updateList;
  std::vector<Component*> _lateList;
  std::vector<Component*> _fixedList;
  std::vector<Component*> _debugList;
  std::vector<Component*> _startQueue;
  std::vector<Object*> _destroyQueue;
  std::vector<Component*> _destroyedComponents;
  bool _anyDestroyed = false;
  std::vector<std::shared_ptr<SequenceState>> _sequences;
  std::size_t _endedSequences = 0;  // ended entries still in _sequences
  std::map<std::string, SceneBuilder> _scenes;
  std::string _activeScene;
  std::vector<PendingLoad> _pendingLoads;
  std::set<std::string> _reportedLoadFailures;  ///< "name\nerror" of the failures logged
  std::map<std::type_index, std::unique_ptr<HolderBase>> _services;
  std::uint64_t _componentGeneration = 0;  ///< changes when a component is added or freed
  mutable std::unordered_map<std::type_index, TypeIndex> _typeIndex;
  // The type indexes each component class is in, for the classes freed so far; forgotten
  // when an index is added.
  std::unordered_map<std::type_index, std::vector<TypeIndex*>> _indexesOfClass;
  std::size_t _indexesOfClassFor = 0;  ///< the number of type indexes it was made for
  // The change journal: on from the first reading; the token tells readers this world
  // from one that took its place in memory.
  mutable bool _journalOn = false;
  mutable std::uint64_t _readings = 0;
  std::shared_ptr<const int> _journalToken = std::make_shared<const int>(0);
  mutable Changes _changes;

  Log _log;
  Random _random;
  Input _input;
  Trace _trace;
  std::unique_ptr<PreferenceStore> _prefs;
  std::unique_ptr<Analytics> _analytics;
};

/// The objects of a world, skipping the slots of freed ones.
class World::ObjectRange {
 public:
  using Slot = std::unique_ptr<Object>;
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Slot;
    using difference_type = std::ptrdiff_t;
    using pointer = const Slot*;
    using reference = const Slot&;
    Iterator() = default;
    Iterator(pointer at, pointer end) : _at(at), _end(end) { SkipFreed(); }
    reference operator*() const { return *_at; }
    pointer operator->() const { return _at; }
    Iterator& operator++() {
      ++_at;
      SkipFreed();
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const Iterator& other) const { return _at == other._at; }

   private:
    void SkipFreed() {
      while (_at != _end && !*_at) ++_at;
    }
    pointer _at = nullptr;
    pointer _end = nullptr;
  };
  explicit ObjectRange(const std::vector<Slot>& slots) : _slots(&slots) {}
  Iterator begin() const { return {_slots->data(), _slots->data() + _slots->size()}; }
  Iterator end() const { return {_slots->data() + _slots->size(), _slots->data() + _slots->size()}; }

 private:
  const std::vector<Slot>* _slots;
};

inline World::ObjectRange World::Objects() const { return ObjectRange(_objects); }

}  // namespace engine
