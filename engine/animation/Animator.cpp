/*
 * Keeps named parameters and plays the clips they select. Each LateUpdate takes fired triggers,
 * lets a true bool rule override them, switches clip if the choice changed, advances the time and
 * poses the targets. Poses are computed from a rest value stored per target and property, not from
 * the last pose, so offsets do not pile up over frames. Switching clips and disabling both put
 * those rest values back.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Reads without inserting, unlike `operator[]`, so the const getters can use it and unknown names
// give the default.
template <class M, class V>
V Lookup(const M& m, const std::string& k, V def) {
  auto it = m.find(k);
  return it == m.end() ? def : it->second;
}
}  // namespace

bool Animator::GetBool(const std::string& name) const { return Lookup(_bools, name, false); }
float Animator::GetFloat(const std::string& name) const { return Lookup(_floats, name, 0.0f); }
int Animator::GetInteger(const std::string& name) const { return Lookup(_ints, name, 0); }

void Animator::SetTrigger(const std::string& name) {
  _triggers[name] = true;
  _history.push_back(name);
}
void Animator::ResetTrigger(const std::string& name) { _triggers[name] = false; }
bool Animator::IsTriggerSet(const std::string& name) const { return Lookup(_triggers, name, false); }
bool Animator::ConsumeTrigger(const std::string& name) {
  auto it = _triggers.find(name);
  if (it == _triggers.end() || !it->second) return false;
  it->second = false;
  return true;
}

}  // namespace engine

namespace engine {

void Animator::AddClip(AnimationClip clip) { _clips.push_back(std::move(clip)); }

void Animator::PlayWhile(const std::string& boolParameter, const std::string& clip) {
  _whileRules.emplace_back(boolParameter, clip);
}

void Animator::PlayOnTrigger(const std::string& trigger, const std::string& clip) {
  _triggerRules.emplace_back(trigger, clip);
}

const AnimationClip* Animator::Find(const std::string& name) const {
  for (const AnimationClip& c : _clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Finds or creates the stored rest value for a track's target and property. Null means the track
// is skipped: the child was not found, or a colour track's target has no MeshRenderer. The pointer
// is good only until the next Bind, which may grow the vector.
Animator::Binding* Animator::Bind(const AnimationTrack& track) {
  Object* target = track.child.empty() ? &GetObject() : GetObject().FindChild(track.child);
  if (!target) return nullptr;
  // An existing binding must be reused: by now the property may hold an animated value, and
  // capturing that as rest would shift the pose for good.
  for (Binding& b : _bindings)
    if (b.target.Get() == target && b.property == track.property) return &b;
  Binding b{target->SelfRef(), track.property, glm::vec4(0.0f)};
  const Transform& t = target->GetTransform();
  switch (track.property) {
    case AnimatedProperty::Position: b.rest = glm::vec4(t.LocalPosition(), 0.0f); break;
    case AnimatedProperty::Rotation: b.rest = glm::vec4(t.LocalEulerAngles(), 0.0f); break;
    case AnimatedProperty::Scale: b.rest = glm::vec4(t.LocalScale(), 1.0f); break;
    case AnimatedProperty::Color: {
      const auto* r = target->GetComponent<MeshRenderer>();
      if (!r) return nullptr;
      b.rest = r->GetMaterial().color;
      break;
    }
  }
  _bindings.push_back(b);
  return &_bindings.back();
}

namespace {
void Set(Object& o, AnimatedProperty property, const glm::vec4& v) {
  Transform& t = o.GetTransform();
  switch (property) {
    case AnimatedProperty::Position: t.SetLocalPosition(glm::vec3(v)); break;
    case AnimatedProperty::Rotation: t.SetLocalEulerAngles(glm::vec3(v)); break;
    case AnimatedProperty::Scale: t.SetLocalScale(glm::vec3(v)); break;
    case AnimatedProperty::Color:
      if (auto* r = o.GetComponent<MeshRenderer>()) r->EditMaterial().color = v;
      break;
  }
}
}  // namespace

void Animator::RestorePose() {
  for (const Binding& b : _bindings)
    if (Object* o = b.target.Get()) Set(*o, b.property, b.rest);
}

// Restores first because the new clip may not touch everything the old one moved, and those
// properties would stay in their last pose.
void Animator::Switch(const std::string& clip) {
  RestorePose();
  _current = clip;
  _clipTime = 0.0f;
}

void Animator::Apply(const AnimationClip& clip, float t) {
  for (const AnimationTrack& track : clip.tracks) {
    Binding* b = Bind(track);
    if (!b) continue;
    Object* o = b->target.Get();
    if (!o) continue;
    const glm::vec4 k = track.Sample(t);
    switch (track.property) {
      case AnimatedProperty::Position:
      case AnimatedProperty::Rotation: Set(*o, track.property, b->rest + glm::vec4(glm::vec3(k), 0.0f)); break;
      // Scale multiplies: a rest of 2 with a key of 1.2 gives 2.4. Position and rotation add
      // instead, so a rest of 1 with a key of 0.5 gives 1.5.
      case AnimatedProperty::Scale: Set(*o, track.property, b->rest * glm::vec4(glm::vec3(k), 1.0f)); break;
      case AnimatedProperty::Color: Set(*o, track.property, b->rest * k); break;
    }
  }
}

void Animator::LateUpdate() {
  if (_clips.empty()) return;
  // Every fired trigger that has a rule is taken here; if several fire together, the last rule in
  // the list wins. Switch is called even for the clip already playing, so it restarts.
  for (const auto& [trigger, clip] : _triggerRules)
    if (ConsumeTrigger(trigger)) {
      _oneShot = clip;
      Switch(clip);
    }
  std::string wanted = _oneShot.empty() ? defaultClip : _oneShot;
  for (const auto& [parameter, clip] : _whileRules)
    if (GetBool(parameter)) {
      wanted = clip;
      // Drops the triggered clip, so it does not come back when the bool turns false. The first
      // true rule in the order added wins.
      _oneShot.clear();
      break;
    }
  if (wanted != _current) Switch(wanted);
  const AnimationClip* clip = Find(_current);
  // With no clip of that name the object stays in the rest pose that Switch restored.
  if (!clip) return;
  _clipTime += GetTime().deltaTime * speed;
  // A looping clip of length 2 at time 2.25 wraps to 0.25; one that does not loop stops at 2. The
  // length test keeps fmod from dividing by zero, which would give NaN.
  if (clip->loop && clip->length > 0.0f)
    _clipTime = std::fmod(_clipTime, clip->length);
  else
    _clipTime = std::min(_clipTime, clip->length);
  Apply(*clip, _clipTime);
}

void Animator::OnDisable() {
  RestorePose();
  // An empty name makes the next LateUpdate see a change and start its clip from the beginning.
  _current.clear();
  _clipTime = 0.0f;
}

}  // namespace engine
