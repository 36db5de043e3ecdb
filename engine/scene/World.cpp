#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

namespace {
// Accumulated frame times of 1/60 s are not exact in binary; without a little slack a wait
// of 0.5 s would resume one frame late.
constexpr double kTimeEpsilon = 1e-6;

constexpr int kMaxFixedStepsPerFrame = 64;

// The hooks whose components the world keeps a list of.
constexpr unsigned kListedHooks = detail::kUpdate | detail::kLateUpdate | detail::kFixedUpdate | detail::kDebugGui;

// Freed slots (of objects, of a type index) are squeezed out once they are this share of
// all: the squeeze reads no object, and happens after enough frees to pay for itself.
constexpr std::size_t kSqueezeShare = 8;
constexpr std::size_t kSqueezeAtLeast = 64;
bool SqueezeDue(std::size_t gaps, std::size_t size) { return gaps >= kSqueezeAtLeast && gaps * kSqueezeShare >= size; }

class NullAnalytics final : public Analytics {
 protected:
  void Send(const AnalyticsEvent&) override {}
};

/// Active in the hierarchy: it and every ancestor are switched on.
bool ChainActive(const Object& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (!t->GetObject().ActiveSelf()) return false;
  return true;
}
}  // namespace

struct World::DispatchScope {
  explicit DispatchScope(World& w) : world(w) { ++world._dispatchDepth; }
  ~DispatchScope() { --world._dispatchDepth; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  World& world;
};

World::World() : _prefs(std::make_unique<MemoryPreferenceStore>()), _analytics(std::make_unique<NullAnalytics>()) {
  _log.OnLine.Add([this](const LogLine& line) {
    if (_trace.Enabled()) _trace.Record("log", {{"level", ToString(line.level)}, {"text", line.text}});
  });
  WirePrefsTrace();
  WireAnalyticsTrace();
}

World::~World() {
  // Tear down without hooks: components may reach services that are going away. Mark
  // everything first, so destructors of sequence locals find nothing alive to act on.
  for (auto& o : _objects) {
    if (!o) continue;
    o->_life->alive = false;
    for (auto& c : o->_components) c->_life->alive = false;
  }
  for (auto& s : _sequences) s->stopped = true;
  for (auto& s : _sequences) {
    s->done = true;
    if (s->handle) std::exchange(s->handle, {}).destroy();
  }
  _sequences.clear();
  _objects.clear();
}

// Each store and backend is wired once: its listener goes away with it when replaced.
void World::WirePrefsTrace() {
  _prefs->OnWrite.Add([this](const PrefWrite& w) {
    if (!_trace.Enabled()) return;
    nlohmann::json value;
    std::visit([&](const auto& v) { value = v; }, w.value);
    _trace.Record("pref", {{"key", w.key}, {"type", ToString(w.type)}, {"value", value}});
  });
}

void World::WireAnalyticsTrace() {
  _analytics->OnEvent.Add([this](const AnalyticsEvent& e) {
    if (!_trace.Enabled()) return;
    switch (e.kind) {
      case AnalyticsEvent::Kind::Initialize: _trace.Record("analytics", {{"event", "initialize"}}); break;
      case AnalyticsEvent::Kind::Design: _trace.Record("analytics", {{"event", "design"}, {"name", e.name}}); break;
      case AnalyticsEvent::Kind::Ad:
        _trace.Record("analytics", {{"event", "ad"},
                                    {"action", e.action},
                                    {"adType", e.adType},
                                    {"network", e.network},
                                    {"placement", e.placement}});
        break;
    }
  });
}

void World::SetPreferences(std::unique_ptr<PreferenceStore> prefs) {
  assert(prefs);
  _prefs = std::move(prefs);
  WirePrefsTrace();
}

void World::SetAnalytics(std::unique_ptr<Analytics> analytics) {
  assert(analytics);
  _analytics = std::move(analytics);
  WireAnalyticsTrace();
}

// ---- Objects ------------------------------------------------------------------------------

Object& World::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *_objects.back();
  o._serial = _nextObjectSerial++;
  _objectSerials.push_back(o._serial);
  if (_buildDepth > 0) {
    o._pending = true;
    _pendingObjects.push_back(&o);
  }
  if (parent) {
    o._transform._parent = parent;
    parent->_children.push_back(&o._transform);
    o._activeInHierarchy = parent->GetObject().ActiveInHierarchy();
  }
  return o;
}

Object& World::Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent) {
  return Build([&]() -> Object& {
    Object& root = tmpl(*this);
    if (parent) root.GetTransform().SetParent(parent, false);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    return root;
  });
}

void World::EndBuild() {
  assert(_buildDepth > 0);
  if (--_buildDepth > 0) return;
  // Awaken in creation order; hooks may create more objects, which are live at once.
  std::vector<Object*> pending;
  pending.swap(_pendingObjects);
  for (Object* o : pending) o->_pending = false;
  for (Object* o : pending)
    if (!o->IsDestroyed()) o->_activeInHierarchy = ChainActive(*o);
  DispatchScope scope(*this);
  for (Object* o : pending)
    if (!o->IsDestroyed()) Awaken(*o);
}

void World::Awaken(Object& o) {
  if (!o.ActiveInHierarchy()) return;
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    if (c.IsDestroyed()) continue;
    if (!c._awoken) {
      c._awoken = true;
      c.Awake();
      if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
    }
    if (c._enabled && !c.IsDestroyed()) ActivateComponent(c);
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  }
}

void World::OnComponentAdded(Component& c, unsigned hookMask) {
  c._serial = _nextComponentSerial++;
  IndexAdded(c);
  Journal(c);
  Object& o = c.GetObject();
  if (o.IsDestroyed()) {
    // Added to an object on its way out: born destroyed, no hooks, freed with the object.
    c._life->alive = false;
    c._destroyHookRan = true;
    return;
  }
  c._nothingToStart = !(hookMask & (detail::kStart | detail::kUpdate | detail::kLateUpdate | detail::kFixedUpdate));
  if (hookMask & detail::kUpdate) _updateList.push_back(&c);
  if (hookMask & detail::kLateUpdate) _lateList.push_back(&c);
  if (hookMask & detail::kFixedUpdate) _fixedList.push_back(&c);
  if (hookMask & detail::kDebugGui) _debugList.push_back(&c);
  c._lists = static_cast<unsigned char>(hookMask & kListedHooks);
  if (o._pending || !o.ActiveInHierarchy()) return;
  DispatchScope scope(*this);
  c._awoken = true;
  c.Awake();
  if (!c.IsDestroyed() && c._enabled && o.ActiveInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
  Journal(c);
  if (c._onEnableRan || c.IsDestroyed()) return;
  DispatchScope scope(*this);
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
    if (c.IsDestroyed() || !c._enabled || !c.GetObject().ActiveInHierarchy()) return;
  }
  c._onEnableRan = true;
  if (c._nothingToStart) c._started = true;
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.push_back(&c);
  }
  UpdateRunnable(c);
  c.OnEnable();
}

void World::DeactivateComponent(Component& c) {
  Journal(c);
  if (!c._onEnableRan) return;
  DispatchScope scope(*this);
  c._onEnableRan = false;
  UpdateRunnable(c);
  c.OnDisable();
}

void World::UpdateRunnable(Component& c) { c._runnable = c._started && c._onEnableRan && !c.IsDestroyed(); }

void World::PropagateActive(Object& o, bool parentActive) {
  const bool now = parentActive && o._activeSelf;
  if (now == o._activeInHierarchy) return;
  o._activeInHierarchy = now;
  if (o._pending) {
    for (Transform* child : o._transform.Children()) PropagateActive(child->GetObject(), now);
    return;
  }
  DispatchScope scope(*this);
  if (now) {
    Awaken(o);
    // Copy: a hook may re-parent children.
    auto children = o._transform.Children();
    for (Transform* child : children)
      if (o.ActiveInHierarchy()) PropagateActive(child->GetObject(), o.ActiveInHierarchy());
  } else {
    for (std::size_t i = 0; i < o._components.size(); ++i) DeactivateComponent(*o._components[i]);
    StopAllSequences(o);
    ObjectDeactivated.Raise(o);
    auto children = o._transform.Children();
    for (Transform* child : children) PropagateActive(child->GetObject(), false);
  }
}

void World::Destroy(Object& object) {
  if (object.IsDestroyed()) return;
  MarkDestroyed(object);
  _destroyQueue.push_back(&object);
  _anyDestroyed = true;
}

void World::MarkDestroyed(Object& o) {
  if (o.IsDestroyed()) return;
  DispatchScope scope(*this);
  const bool wasActive = o.ActiveInHierarchy() && !o._pending;
  o._life->alive = false;
  _dyingObjects.push_back(&o);
  StopAllSequences(o);
  if (wasActive) {
    for (std::size_t i = 0; i < o._components.size(); ++i) DeactivateComponent(*o._components[i]);
    ObjectDeactivated.Raise(o);
  }
  for (auto& c : o._components) {
    c->_life->alive = false;
    c->_runnable = false;
    Journal(*c);
  }
  auto children = o._transform.Children();
  for (Transform* child : children) MarkDestroyed(child->GetObject());
}

void World::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  DispatchScope scope(*this);
  StopSequencesStartedBy(component);
  DeactivateComponent(component);
  component._life->alive = false;
  component._runnable = false;
  Journal(component);
  _destroyedComponents.push_back(&component);
  _anyDestroyed = true;
}

void World::DontDestroyOnLoad(Object& object) {
  Object& root = object.GetTransform().Root().GetObject();
  root._survives = true;
}

Object* World::FindObject(const std::string& name) const {
  for (const auto& o : _objects)
    if (o && !o->IsDestroyed() && o->Name() == name) return o.get();
  return nullptr;
}

void World::RunDestroyHook(Component& c) {
  if (c._destroyHookRan) return;
  c._destroyHookRan = true;
  if (c._awoken) c.OnDestroy();
}

void World::ProcessDestroyed() {
  if (!_anyDestroyed || _destroying || _dispatchDepth > 0) return;
  _destroying = true;
  // Destroy hooks first (they may destroy more: loop until quiet), then free memory.
  std::vector<Component*> dying;
  while (!_destroyQueue.empty() || !_destroyedComponents.empty()) {
    auto objects = std::exchange(_destroyQueue, {});
    auto comps = std::exchange(_destroyedComponents, {});
    for (Component* c : comps) {
      RunDestroyHook(*c);
      dying.push_back(c);
    }
    for (Object* root : objects) {
      std::vector<Object*> stack{root};
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->_destroyHooksRan) continue;
        o->_destroyHooksRan = true;
        // Careful: a child created under the object, or moved under it, after the
        // Destroy call is not marked yet.
        MarkDestroyed(*o);
        // Index loop: a hook may add components (they are born destroyed).
        for (std::size_t i = 0; i < o->_components.size(); ++i) RunDestroyHook(*o->_components[i]);
        for (Transform* child : o->_transform.Children()) stack.push_back(&child->GetObject());
      }
    }
  }
  // From here on only what is dying is visited: the objects marked, their components and
  // the components destroyed on their own. Objects marked while memory goes (from a
  // destructor) wait for the next pass.
  std::vector<Object*> dead = std::exchange(_dyingObjects, {});
  std::vector<Component*> freed = dying;
  unsigned lists = 0;
  bool anyQueued = false;
  bool anyPending = false;
  for (Object* o : dead) {
    anyPending = anyPending || o->_pending;
    for (const auto& c : o->_components) freed.push_back(c.get());
  }
  for (Component* c : freed) {
    lists |= c->_lists;
    anyQueued = anyQueued || c->_startQueued;
  }
  auto isDead = [](Component* c) { return c->IsDestroyed(); };
  if (lists & detail::kUpdate) std::erase_if(_updateList, isDead);
  if (lists & detail::kLateUpdate) std::erase_if(_lateList, isDead);
  if (lists & detail::kFixedUpdate) std::erase_if(_fixedList, isDead);
  if (lists & detail::kDebugGui) std::erase_if(_debugList, isDead);
  if (anyQueued) std::erase_if(_startQueue, isDead);
  if (anyPending) std::erase_if(_pendingObjects, [](Object* o) { return o->IsDestroyed(); });
  JournalFreed(dying);
  // The type index reads each entry's component: drop the dead ones before any is freed.
  IndexFreed(freed);
  // Components destroyed on their own: remove them from their live objects.
  for (Component* c : dying) {
    Object& o = c->GetObject();
    if (o.IsDestroyed()) continue;
    std::erase_if(o._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    o._found.clear();
  }
  // Dead objects leave their live parents, then their memory goes, in creation order.
  std::sort(dead.begin(), dead.end(), [](const Object* a, const Object* b) { return a->_serial < b->_serial; });
  std::vector<Transform*> leaving;  // dead children of live parents
  for (Object* o : dead) {
    if (_journalOn)
      for (const auto& c : o->_components) _changes.freed.push_back(c.get());
    Transform* p = o->_transform._parent;
    if (p && !p->GetObject().IsDestroyed()) leaving.push_back(&o->_transform);
  }
  if (leaving.size() == 1) {
    std::erase(leaving[0]->_parent->_children, leaving[0]);
  } else if (!leaving.empty()) {
    // Many children of one parent (a level's food under its root) go in one pass over
    // its children, not one pass each.
    std::vector<Transform*> parents;
    for (Transform* t : leaving) parents.push_back(t->_parent);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::sort(leaving.begin(), leaving.end());
    for (Transform* p : parents)
      std::erase_if(p->_children, [&](Transform* t) { return std::binary_search(leaving.begin(), leaving.end(), t); });
  }
  for (Object* o : dead) {
    const auto at = std::lower_bound(_objectSerials.begin(), _objectSerials.end(), o->_serial);
    std::unique_ptr<Object>& slot = _objects[static_cast<std::size_t>(at - _objectSerials.begin())];
    assert(slot.get() == o);
    slot.reset();
    ++_freedSlots;
  }
  if (SqueezeDue(_freedSlots, _objects.size())) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
      if (!_objects[i]) continue;
      if (kept != i) {
        _objects[kept] = std::move(_objects[i]);
        _objectSerials[kept] = _objectSerials[i];
      }
      ++kept;
    }
    _objects.resize(kept);
    _objectSerials.resize(kept);
    _freedSlots = 0;
  }
  _anyDestroyed = !_destroyQueue.empty() || !_destroyedComponents.empty() || !_dyingObjects.empty();
  _destroying = false;
}

// ---- Type index ---------------------------------------------------------------------------

void World::IndexAdded(Component& c) {
  const std::uint64_t was = _componentGeneration++;
  const Object& o = c.GetObject();
  const bool newest = !_objects.empty() && _objects.back().get() == &o;
  // An object the world does not list (yet) is not in the indexes: they are made again.
  if (!newest && !std::binary_search(_objectSerials.begin(), _objectSerials.end(), o._serial)) return;
  const LoadOrder at = OrderOf(c);
  for (auto& [type, index] : _typeIndex) {
    if (index.generation != was) continue;
    if (void* t = index.cast(&c)) {
      // Last in load order for the newest object; elsewhere (a component added to an older
      // object: an eaten item's effect) it goes in at its place, so no search scans the world.
      if (index.order.empty() || index.order.back() < at) {
        index.entries.push_back({&c, t});
        index.order.push_back(at);
      } else {
        const auto pos = std::upper_bound(index.order.begin(), index.order.end(), at);
        const auto i = pos - index.order.begin();
        index.order.insert(pos, at);
        index.entries.insert(index.entries.begin() + i, TypedComponent{&c, t});
      }
    }
    index.generation = _componentGeneration;
  }
}

void World::IndexFreed(const std::vector<Component*>& freed) {
  const std::uint64_t was = _componentGeneration++;
  if (_indexesOfClassFor != _typeIndex.size()) {
    _indexesOfClass.clear();
    _indexesOfClassFor = _typeIndex.size();
  }
  for (Component* c : freed) {
    auto [it, fresh] = _indexesOfClass.try_emplace(std::type_index(typeid(*c)));
    if (fresh)
      for (auto& [type, index] : _typeIndex)
        if (index.cast && index.cast(c)) it->second.push_back(&index);
    for (TypeIndex* index : it->second)
      if (index->generation == was) RemoveFromIndex(*index, *c);
  }
  for (auto& [type, index] : _typeIndex) {
    if (index.generation != was) continue;
    if (SqueezeDue(index.gaps, index.entries.size())) {
      std::size_t kept = 0;
      for (std::size_t i = 0; i < index.entries.size(); ++i) {
        if (!index.entries[i].component) continue;
        index.entries[kept] = index.entries[i];
        index.order[kept] = index.order[i];
        ++kept;
      }
      index.entries.resize(kept);
      index.order.resize(kept);
      index.gaps = 0;
    }
    index.generation = _componentGeneration;
  }
}

void World::RemoveFromIndex(TypeIndex& index, Component& c) {
  const LoadOrder key = OrderOf(c);
  const auto at = std::lower_bound(index.order.begin(), index.order.end(), key);
  const auto i = static_cast<std::size_t>(at - index.order.begin());
  if (at != index.order.end() && *at == key && index.entries[i].component == &c) {
    index.entries[i] = {nullptr, nullptr};
    ++index.gaps;
  } else if (at == index.order.end() || *at != key) {
    index.generation = ~std::uint64_t{0};  // not where it should be: made again when next asked
  }
}

// ---- Change journal -----------------------------------------------------------------------

bool World::TakeChanges(ChangeTicket& ticket, Changes& out) const {
  const bool continues = _journalOn && ticket.reading == _readings && ticket.world.lock() == _journalToken;
  out.Clear();
  std::swap(out, _changes);
  for (Transform* t : out.transforms) t->_journaled = false;
  for (Component* c : out.components) c->_journaled = false;
  _journalOn = true;
  ticket.world = _journalToken;
  ticket.reading = ++_readings;
  if (!continues) out.Clear();
  return continues;
}

void World::JournalFreed(const std::vector<Component*>& dying) {
  if (!_journalOn) return;
  // What is about to be freed leaves the journal; readers learn of it by address.
  std::erase_if(_changes.components, [](const Component* c) { return c->IsDestroyed(); });
  std::erase_if(_changes.transforms, [](const Transform* t) { return t->GetObject().IsDestroyed(); });
  for (Component* c : dying)
    if (!c->GetObject().IsDestroyed()) _changes.freed.push_back(c);
}

// ---- Scenes -------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  auto handle = std::make_shared<SceneLoad>(name);
  if (_trace.Enabled()) _trace.Record("scene", {{"event", "requested"}, {"name", name}});
  if (!HasScene(name)) {
    handle->_failed = true;
    handle->_error = "no scene is named \"" + name + "\"";
    ReportLoadFailure(name, handle->_error);
    return handle;
  }
  _pendingLoads.push_back({name, handle, _time.frameCount});
  return handle;
}

Status World::LoadSceneNow(const std::string& name) {
  if (_trace.Enabled()) _trace.Record("scene", {{"event", "requested"}, {"name", name}});
  std::string error;
  if (!HasScene(name))
    error = "no scene is named \"" + name + "\"";
  else if (_buildDepth > 0)
    error = "cannot load scene \"" + name + "\" while objects are being built";
  if (!error.empty()) {
    ReportLoadFailure(name, error);
    return Status::Fail(error);
  }
  return ActivateScene(name);
}

void World::ActivatePendingLoad() {
  // A load requested during a frame activates at the start of a later one.
  while (!_pendingLoads.empty() && _pendingLoads.front().requestFrame < _time.frameCount) {
    PendingLoad load = std::move(_pendingLoads.front());
    _pendingLoads.erase(_pendingLoads.begin());
    Status st = ActivateScene(load.name);
    if (st.ok()) {
      load.handle->_done = true;
    } else {
      load.handle->_failed = true;
      load.handle->_error = st.error();
    }
  }
}

void World::ReportLoadFailure(const std::string& name, const std::string& error) {
  if (_reportedLoadFailures.insert(name + "\n" + error).second) _log.Error("Scene load failed: " + name + ": " + error);
  if (_trace.Enabled()) _trace.Record("scene", {{"event", "failed"}, {"name", name}, {"error", error}});
}

Status World::ActivateScene(const std::string& name) {
  assert(_buildDepth == 0 && _pendingObjects.empty());
  // Build the new scene first, pending, so a bad scene leaves the old one untouched.
  BeginBuild();
  Status st = _scenes.at(name)(*this);
  if (!st.ok()) {
    const std::vector<Object*> built = std::exchange(_pendingObjects, {});
    --_buildDepth;
    // Old objects the builder moved under new ones go back to the top, then the new
    // objects go without hooks (none ran) and leave the old parents they were put under.
    for (Object* o : built) {
      const auto children = o->_transform.Children();
      for (Transform* child : children)
        if (!child->GetObject()._pending) child->SetParent(nullptr, true);
    }
    for (Object* o : built) MarkDestroyed(*o);
    _anyDestroyed = true;
    ProcessDestroyed();
    ReportLoadFailure(name, st.error());
    return st;
  }
  // Replace the loaded scenes: every old root that does not survive goes now. Index
  // loop: disable hooks may create objects.
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    if (!_objects[i]) continue;
    Object& o = *_objects[i];
    if (o.IsDestroyed() || o._pending || o._transform.Parent() || o._survives) continue;
    Destroy(o);
  }
  ProcessDestroyed();
  _activeScene = name;
  EndBuild();
  if (_trace.Enabled()) _trace.Record("scene", {{"event", "done"}, {"name", name}});
  SceneActivated.Raise(name);
  return Status::Ok();
}

// ---- Frame loop ---------------------------------------------------------------------------

void World::Step(float dt) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // negative or NaN
  ++_time.frameCount;
  // The game clock is set once, before anything of the frame runs, and holds all frame.
  _time.unscaledDeltaTime = dt;
  _time.deltaTime = dt * _time.timeScale;
  _time.realtimeSinceStartup += dt;
  _time.time += _time.deltaTime;
  _clock.frame = _time.frameCount;
  _clock.time = _time.time;
  _clock.realTime = _time.realtimeSinceStartup;
  _trace.SetStamp(_time.frameCount, _time.time);
  ActivatePendingLoad();
  {
    DispatchScope scope(*this);
    // Fixed steps due this frame, on the scaled clock.
    _fixedAccumulator += _time.deltaTime;
    const float fixedDt = _time.fixedDeltaTime;
    const float frameDelta = _time.deltaTime;
    int steps = 0;
    while (_fixedAccumulator + kTimeEpsilon >= fixedDt) {
      if (steps++ == kMaxFixedStepsPerFrame) {
        _fixedAccumulator = 0.0;  // far behind: drop the backlog rather than spiral
        break;
      }
      _fixedAccumulator -= fixedDt;
      _time.inFixedStep = true;
      _time.deltaTime = fixedDt;
      const std::size_t n = _fixedList.size();
      for (std::size_t i = 0; i < n; ++i) {
        Component* c = _fixedList[i];
        if (c->_runnable) c->FixedUpdate();
      }
      PhysicsStep.Raise(fixedDt);
      _time.deltaTime = frameDelta;
      _time.inFixedStep = false;
    }
    // Triggers in the plane follow what the last frame's code moved, every frame.
    AfterFixedSteps.Raise();

    _input.BeginFrame();
    RunStartQueue();

    const std::size_t nu = _updateList.size();
    for (std::size_t i = 0; i < nu; ++i) {
      Component* c = _updateList[i];
      if (c->_runnable) c->Update();
    }
    RunSequences(false);
    TweenStep.Raise();
    const std::size_t nl = _lateList.size();
    for (std::size_t i = 0; i < nl; ++i) {
      Component* c = _lateList[i];
      if (c->_runnable) c->LateUpdate();
    }
    RunSequences(true);
  }
  ProcessDestroyed();
}

void World::RunFor(double seconds, float dt) {
  const double end = _time.time + seconds;
  int safety = 0;
  while (_time.time + kTimeEpsilon < end && safety++ < 10'000'000) {
    Step(dt);
    if (_time.timeScale <= 0.0f) break;  // the game clock is stopped: nothing would pass
  }
}

void World::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void World::SetFocus(bool hasFocus) {
  if (_hasFocus == hasFocus) return;
  _hasFocus = hasFocus;
  DispatchScope scope(*this);
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    if (!_objects[i]) continue;
    Object& o = *_objects[i];
    if (o.IsDestroyed() || o._pending || !o.ActiveInHierarchy()) continue;
    for (std::size_t j = 0; j < o._components.size(); ++j) {
      Component& c = *o._components[j];
      if (c.IsActiveAndEnabled()) c.OnApplicationFocus(hasFocus);
    }
  }
}

void World::RunStartQueue() {
  // Start hooks may enable components, which queue for the next frame's pass.
  std::vector<Component*> queue;
  queue.swap(_startQueue);
  for (Component* c : queue) {
    c->_startQueued = false;
    if (c->IsDestroyed() || c->_started) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
    c->_started = true;
    c->Start();
    UpdateRunnable(*c);
  }
}

// ---- Sequences ----------------------------------------------------------------------------

SequenceHandle World::StartSequence(Object& owner, Sequence sequence) {
  return Launch(owner, std::move(sequence), nullptr);
}

SequenceHandle World::Launch(Object& owner, Sequence sequence, LifePtr starter) {
  if (!sequence.Valid()) return SequenceHandle();
  if (owner.IsDestroyed() || !owner.ActiveInHierarchy()) {
    _log.Warning("Sequence not started: object \"" + owner.Name() + "\" is " +
                 (owner.IsDestroyed() ? "destroyed" : "inactive"));
    return SequenceHandle();
  }
  auto state = std::make_shared<SequenceState>();
  state->handle = sequence.Release();
  state->scheduler = this;
  state->clock = &_clock;
  state->owner = owner.SelfRef();
  state->starter = std::move(starter);
  state->handle.promise().state = state.get();
  _sequences.push_back(state);
  std::erase_if(owner._sequences, [](const std::shared_ptr<SequenceState>& s) { return s->done || s->stopped; });
  owner._sequences.push_back(state);
  ResumeSequence(*state);  // the first step runs inside the start call
  return SequenceHandle(state);
}

SequenceHandle World::StartSubSequence(SequenceState& parent, Sequence child) {
  Object* owner = parent.owner.Get();
  if (!owner) return SequenceHandle();
  return Launch(*owner, std::move(child), parent.starter);
}

void World::ResumeSequence(SequenceState& s) {
  auto& p = s.handle.promise();
  s.wait = WaitKind::None;
  if (p.until) p.until = nullptr;
  p.awaited.reset();
  s.child.reset();
  s.running = true;
  {
    DispatchScope scope(*this);
    s.handle.resume();
  }
  s.running = false;
  if (s.stopped) {
    FinishSequence(s);
  } else if (s.handle.done()) {
    FinishSequence(s);
    // Sequences awaiting this one go on at once, in the same pass.
    auto waiters = std::exchange(s.waiters, {});
    for (const auto& weak : waiters) {
      const auto w = weak.lock();
      if (!w || w->done || w->stopped || w->running || w->wait != WaitKind::Sequence) continue;
      if (w->handle.promise().awaited.get() != &s) continue;
      ResumeSequence(*w);
    }
  }
}

void World::FinishSequence(SequenceState& s) {
  if (s.done) return;
  s.done = true;
  ++_endedSequences;
  // Careful: destroying the frame runs destructors of the sequence's locals, which may
  // call back into the world.
  if (s.handle) std::exchange(s.handle, {}).destroy();
}

void World::Stop(SequenceState& s) {
  if (s.done || s.stopped) return;
  s.stopped = true;
  std::shared_ptr<SequenceState> child = std::move(s.child);
  // A running sequence (one that stops itself) is destroyed once it suspends.
  if (!s.running) FinishSequence(s);
  if (child) Stop(*child);
}

void World::StopSequence(const SequenceHandle& handle) {
  if (auto s = handle.Lock()) Stop(*s);
}

void World::StopAllSequences(Object& owner) {
  const auto list = std::exchange(owner._sequences, {});
  for (const auto& s : list) Stop(*s);
}

void World::StopSequencesStartedBy(Component& c) {
  const auto list = c.GetObject()._sequences;  // copy: stopping may start or end others
  for (const auto& s : list)
    if (s->starter == c._life) Stop(*s);
}

std::size_t World::RunningSequenceCount() const {
  std::size_t n = 0;
  for (const auto& s : _sequences) n += !s->done && !s->stopped;
  return n;
}

void World::RunSequences(bool endOfFrame) {
  if (endOfFrame) {
    _clock.endOfFramePass = true;
    if (_clock.endOfFrameWanted) {
      // Waits made during this pass raise it again for the next frame.
      _clock.endOfFrameWanted = false;
      const std::int64_t frame = _clock.frame;
      const std::size_t n = _sequences.size();
      for (std::size_t i = 0; i < n; ++i) {
        SequenceState* s = _sequences[i].get();
        if (s->done || s->stopped || s->running || s->wait != WaitKind::EndOfFrame) continue;
        // One that waited for the end of frame again from inside this pass waits for the next.
        if (s->suspendedAtEnd && s->suspendFrame == frame) continue;
        ResumeSequence(*s);
      }
    }
    _clock.endOfFramePass = false;
    if (_endedSequences > 0) {
      std::erase_if(_sequences, [](const std::shared_ptr<SequenceState>& s) { return s->done; });
      _endedSequences = 0;
    }
    return;
  }
  const std::int64_t frame = _clock.frame;
  const double now = _clock.time;
  const double realNow = _clock.realTime;
  const std::size_t n = _sequences.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceState* s = _sequences[i].get();
    if (s->done || s->stopped || s->running) continue;
    if (s->suspendFrame >= frame) continue;  // suspended this frame: wait for the next
    bool ready = false;
    switch (s->wait) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Seconds: ready = now - s->waitStart + kTimeEpsilon >= s->waitLength; break;
      case WaitKind::RealSeconds: ready = realNow - s->waitStart + kTimeEpsilon >= s->waitLength; break;
      case WaitKind::Until: {
        // Marked running so that a condition which stops this sequence does not destroy
        // the frame holding the condition while it runs.
        s->running = true;
        auto& until = s->handle.promise().until;
        ready = !until || until();
        s->running = false;
        if (s->stopped) {
          FinishSequence(*s);
          continue;
        }
        break;
      }
      case WaitKind::Sequence: {
        const auto& awaited = s->handle.promise().awaited;
        ready = !awaited || awaited->done || awaited->stopped;
        break;
      }
      case WaitKind::EndOfFrame:
      case WaitKind::None: break;
    }
    if (ready) ResumeSequence(*s);
  }
}

}  // namespace engine
