#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

namespace {
// Accumulated frame times of 1/60 s are not exact in binary; without a little slack a wait
// of 0.5 s would resume one frame late.
constexpr double kTimeEpsilon = 1e-6;

class NullAnalytics final : public Analytics {
 protected:
  void Send(const AnalyticsEvent&) override {}
};
}  // namespace

World::World() : _prefs(std::make_unique<MemoryPreferenceStore>()), _analytics(std::make_unique<NullAnalytics>()) {
  _trace._time = &_time;
  _log.OnLine.Add([this](const LogLine& line) {
    if (_trace.Enabled()) _trace.Record("log", {{"level", ToString(line.level)}, {"text", line.text}});
  });
  WireTrace();
}

World::~World() {
  // Tear down without hooks: components may reach services that are going away.
  for (auto& s : _sequences) {
    s->stopped = true;
    if (s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  }
  _sequences.clear();
  for (auto& o : _objects) {
    o->_life->alive = false;
    for (auto& c : o->_components) c->_life->alive = false;
  }
  _objects.clear();
}

void World::WireTrace() {
  if (_prefsTraceId) _prefsTraceId = 0;
  _prefsTraceId = _prefs->OnWrite.Add([this](const PrefWrite& w) {
    if (!_trace.Enabled()) return;
    nlohmann::json value;
    std::visit([&](const auto& v) { value = v; }, w.value);
    _trace.Record("pref", {{"key", w.key}, {"type", ToString(w.type)}, {"value", value}});
  });
  _analyticsTraceId = _analytics->OnEvent.Add([this](const AnalyticsEvent& e) {
    if (!_trace.Enabled()) return;
    switch (e.kind) {
      case AnalyticsEvent::Kind::Initialize: _trace.Record("analytics", {{"event", "initialize"}}); break;
      case AnalyticsEvent::Kind::Design:
        _trace.Record("analytics", {{"event", "design"}, {"name", e.name}});
        break;
      case AnalyticsEvent::Kind::Ad:
        _trace.Record("analytics", {{"event", "ad"}, {"action", e.action}, {"adType", e.adType},
                                    {"network", e.network}, {"placement", e.placement}});
        break;
    }
  });
}

void World::SetPreferences(std::unique_ptr<PreferenceStore> prefs) {
  assert(prefs);
  _prefs = std::move(prefs);
  WireTrace();
}

void World::SetAnalytics(std::unique_ptr<Analytics> analytics) {
  assert(analytics);
  _analytics = std::move(analytics);
  WireTrace();
}

// ---- Objects ------------------------------------------------------------------------------

Object& World::CreateObject(std::string name, Transform* parent) {
  _objects.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *_objects.back();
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
  for (Object* o : pending) {
    if (o->IsDestroyed()) continue;
    const Transform* p = o->_transform.Parent();
    o->_activeInHierarchy = o->_activeSelf && (!p || p->GetObject().ActiveInHierarchy());
  }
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
  if (hookMask & detail::kUpdate) _updateList.push_back(&c);
  if (hookMask & detail::kLateUpdate) _lateList.push_back(&c);
  if (hookMask & detail::kFixedUpdate) _fixedList.push_back(&c);
  Object& o = c.GetObject();
  if (o._pending || !o.ActiveInHierarchy()) return;
  c._awoken = true;
  c.Awake();
  if (!c.IsDestroyed() && c._enabled && o.ActiveInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
  if (c._onEnableRan || c.IsDestroyed()) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
    if (c.IsDestroyed() || !c._enabled || !c.GetObject().ActiveInHierarchy()) return;
  }
  c._onEnableRan = true;
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.push_back(&c);
  }
  UpdateRunnable(c);
  c.OnEnable();
}

void World::DeactivateComponent(Component& c) {
  if (!c._onEnableRan) return;
  c._onEnableRan = false;
  UpdateRunnable(c);
  c.OnDisable();
}

void World::UpdateRunnable(Component& c) {
  c._runnable = c._started && c._onEnableRan && !c.IsDestroyed();
}

void World::PropagateActive(Object& o, bool parentActive) {
  const bool now = parentActive && o._activeSelf;
  if (now == o._activeInHierarchy) return;
  o._activeInHierarchy = now;
  if (o._pending) {
    for (Transform* child : o._transform.Children()) PropagateActive(child->GetObject(), now);
    return;
  }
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
  const bool wasActive = o.ActiveInHierarchy() && !o._pending;
  o._life->alive = false;
  StopAllSequences(o);
  if (wasActive) {
    for (std::size_t i = 0; i < o._components.size(); ++i) DeactivateComponent(*o._components[i]);
    ObjectDeactivated.Raise(o);
  }
  for (auto& c : o._components) {
    c->_life->alive = false;
    c->_runnable = false;
  }
  auto children = o._transform.Children();
  for (Transform* child : children) MarkDestroyed(child->GetObject());
}

void World::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  DeactivateComponent(component);
  component._life->alive = false;
  component._runnable = false;
  _destroyedComponents.push_back(&component);
  _anyDestroyed = true;
}

void World::DontDestroyOnLoad(Object& object) {
  Object& root = object.GetTransform().Root().GetObject();
  root._survives = true;
}

Object* World::FindObject(const std::string& name) const {
  for (const auto& o : _objects)
    if (!o->IsDestroyed() && o->Name() == name) return o.get();
  return nullptr;
}

void World::ProcessDestroyed() {
  if (!_anyDestroyed) return;
  _anyDestroyed = false;
  // Destroy hooks first (they may destroy more: loop until quiet), then free memory.
  std::vector<Component*> dying;
  std::vector<Object*> dyingObjects;
  while (!_destroyQueue.empty() || !_destroyedComponents.empty()) {
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    auto comps = std::move(_destroyedComponents);
    _destroyedComponents.clear();
    for (Component* c : comps) {
      if (c->_awoken) c->OnDestroy();
      dying.push_back(c);
    }
    for (Object* root : objects) {
      std::vector<Object*> stack{root};
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->_destroyHooksRan) continue;
        o->_destroyHooksRan = true;
        dyingObjects.push_back(o);
        for (auto& c : o->_components)
          if (c->_awoken) c->OnDestroy();
        for (Transform* child : o->_transform.Children()) stack.push_back(&child->GetObject());
      }
    }
  }
  auto isDead = [](Component* c) { return c->IsDestroyed(); };
  std::erase_if(_updateList, isDead);
  std::erase_if(_lateList, isDead);
  std::erase_if(_fixedList, isDead);
  std::erase_if(_startQueue, isDead);
  std::erase_if(_pendingObjects, [](Object* o) { return o->IsDestroyed(); });
  // Components destroyed on their own: remove them from their live objects.
  for (Component* c : dying) {
    Object& o = c->GetObject();
    if (o.IsDestroyed()) continue;
    std::erase_if(o._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Whole objects: unlink from surviving parents, then free.
  for (Object* o : dyingObjects) {
    Transform* p = o->_transform._parent;
    if (p && !p->GetObject().IsDestroyed()) std::erase(p->_children, &o->_transform);
  }
  std::erase_if(_objects, [](const std::unique_ptr<Object>& o) { return o->IsDestroyed(); });
}

// ---- Scenes -------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  auto handle = std::make_shared<SceneLoad>(name);
  if (_trace.Enabled()) _trace.Record("scene", {{"event", "requested"}, {"name", name}});
  if (!HasScene(name)) {
    handle->_failed = true;
    handle->_error = "no scene is named \"" + name + "\"";
    _log.Error("Scene load failed: " + handle->_error);
    if (_trace.Enabled()) _trace.Record("scene", {{"event", "failed"}, {"name", name}, {"error", handle->_error}});
    return handle;
  }
  _pendingLoads.push_back({name, handle, _time.frameCount});
  return handle;
}

Status World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    _log.Error("Scene load failed: no scene is named \"" + name + "\"");
    return Status::Fail("no scene is named \"" + name + "\"");
  }
  if (_trace.Enabled()) _trace.Record("scene", {{"event", "requested"}, {"name", name}});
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

Status World::ActivateScene(const std::string& name) {
  // Build the new scene first, pending, so a bad scene leaves the old one untouched.
  std::vector<Object*> built;
  BeginBuild();
  Status st = _scenes.at(name)(*this);
  built = _pendingObjects;
  if (!st.ok()) {
    for (Object* o : built) {
      o->_life->alive = false;
      for (auto& c : o->_components) c->_life->alive = false;
    }
    _pendingObjects.clear();
    --_buildDepth;
    auto isDead = [](Component* c) { return c->IsDestroyed(); };
    std::erase_if(_updateList, isDead);
    std::erase_if(_lateList, isDead);
    std::erase_if(_fixedList, isDead);
    std::erase_if(_objects, [](const std::unique_ptr<Object>& o) { return o->IsDestroyed(); });
    _log.Error("Scene load failed: " + name + ": " + st.error());
    if (_trace.Enabled()) _trace.Record("scene", {{"event", "failed"}, {"name", name}, {"error", st.error()}});
    return st;
  }
  // Replace the loaded scenes: every old object that does not survive goes now.
  for (auto& o : _objects) {
    if (o->IsDestroyed() || o->_pending) continue;
    if (o->_transform.Parent()) continue;
    if (o->_survives) continue;
    Destroy(*o);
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
  if (dt < 0.0f) dt = 0.0f;
  ++_time.frameCount;
  ActivatePendingLoad();

  _time.unscaledDeltaTime = dt;
  _time.deltaTime = dt * _time.timeScale;
  _time.realtimeSinceStartup += dt;
  const double frameStart = _time.time;

  // Fixed steps due this frame, on the scaled clock.
  _fixedAccumulator += _time.deltaTime;
  const float fixedDt = _time.fixedDeltaTime;
  int guard = 0;
  while (_fixedAccumulator + kTimeEpsilon >= fixedDt && guard++ < 64) {
    _fixedAccumulator -= fixedDt;
    _time.inFixedStep = true;
    const float frameDelta = _time.deltaTime;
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
  if (guard >= 64) _fixedAccumulator = 0.0;
  _time.time = frameStart + _time.deltaTime;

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
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    Object& o = *_objects[i];
    if (o.IsDestroyed() || o._pending || !o.ActiveInHierarchy()) continue;
    for (std::size_t j = 0; j < o._components.size(); ++j) {
      Component& c = *o._components[j];
      if (c.IsActiveAndEnabled()) c.OnApplicationFocus(hasFocus);
    }
  }
}

void World::RunStartQueue() {
  // Index loop: Start hooks may create components, which queue for the next frame's pass.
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
  if (!sequence.Valid() || owner.IsDestroyed() || !owner.ActiveInHierarchy()) return SequenceHandle();
  auto state = std::make_shared<SequenceState>();
  state->handle = sequence.Release();
  state->world = this;
  state->owner = owner.SelfRef();
  state->handle.promise().state = state.get();
  _sequences.push_back(state);
  std::erase_if(owner._sequences, [](const std::shared_ptr<SequenceState>& s) { return s->done || s->stopped; });
  owner._sequences.push_back(state);
  ResumeSequence(*state);  // the first step runs inside the start call
  return SequenceHandle(state);
}

void World::ResumeSequence(SequenceState& s) {
  auto& p = s.handle.promise();
  p.wait = WaitKind::None;
  p.until = nullptr;
  p.awaited.reset();
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopped || s.handle.done()) {
    s.done = true;
    s.handle.destroy();
    s.handle = {};
  }
}

void World::StopSequence(const SequenceHandle& handle) {
  auto s = handle.Lock();
  if (!s || s->done || s->stopped) return;
  s->stopped = true;
  // A sequence that stops itself is destroyed once it suspends.
  if (!s->running && s->handle) {
    s->done = true;
    s->handle.destroy();
    s->handle = {};
  }
}

void World::StopAllSequences(Object& owner) {
  auto list = std::move(owner._sequences);
  owner._sequences.clear();
  for (auto& s : list) StopSequence(SequenceHandle(s));
}

std::size_t World::RunningSequenceCount() const {
  std::size_t n = 0;
  for (const auto& s : _sequences) n += !s->done && !s->stopped;
  return n;
}

void World::RunSequences(bool endOfFrame) {
  const std::int64_t frame = _time.frameCount;
  const double now = _time.time;
  const double realNow = _time.realtimeSinceStartup;
  const std::size_t n = _sequences.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceState* s = _sequences[i].get();
    if (s->done || s->stopped || s->running) continue;
    auto& p = s->handle.promise();
    bool ready = false;
    if (endOfFrame) {
      ready = p.wait == WaitKind::EndOfFrame;
    } else {
      if (p.suspendFrame >= frame) continue;  // suspended this frame: wait for the next
      switch (p.wait) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Seconds: ready = now - p.waitStart + kTimeEpsilon >= p.waitLength; break;
        case WaitKind::RealSeconds: ready = realNow - p.waitStart + kTimeEpsilon >= p.waitLength; break;
        case WaitKind::Until: ready = p.until && p.until(); break;
        case WaitKind::Sequence: ready = !p.awaited || p.awaited->done || p.awaited->stopped; break;
        case WaitKind::EndOfFrame:
        case WaitKind::None: break;
      }
    }
    // Each entry is visited once per pass, so one that waits for the end of frame again
    // from inside this resume waits for the next frame's end.
    if (ready) ResumeSequence(*s);
  }
  if (endOfFrame)
    std::erase_if(_sequences, [](const std::shared_ptr<SequenceState>& s) { return s->done || s->stopped; });
}

}  // namespace engine
