/*
 * Lets a component switch itself on or off and reach its object and the world's services. Calls go
 * through _object, which Object::AddComponent sets only after construction, so a constructor must
 * not use them. SetEnabled runs no hook itself: it stores the flag and tells the world.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const { return _object->GetTransform(); }
World& Component::GetWorld() const { return _object->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On a pending object the new flag is kept, but the world is not told from here.
  if (IsDestroyed() || _object->IsPending()) return;
  World& w = GetWorld();
  if (enabled && _object->ActiveInHierarchy())
    w.ActivateComponent(*this);
  else if (!enabled)
    w.DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return !IsDestroyed() && _enabled && _object->ActiveInHierarchy() && !_object->IsPending();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // A sequence of a destroyed component could reach it after its memory is gone.
  if (IsDestroyed()) return SequenceHandle();
  // The life block ties the sequence to this component as well as to its object.
  return GetWorld().Launch(*_object, std::move(sequence), _life);
}
void Component::StopSequence(const SequenceHandle& handle) { GetWorld().StopSequence(handle); }
void Component::StopAllSequences() { GetWorld().StopAllSequences(*_object); }

Log& Component::GetLog() const { return GetWorld().GetLog(); }
Random& Component::Rng() const { return GetWorld().Rng(); }
PreferenceStore& Component::Prefs() const { return GetWorld().Prefs(); }
Analytics& Component::GetAnalytics() const { return GetWorld().GetAnalytics(); }
Input& Component::GetInput() const { return GetWorld().GetInput(); }
const Time& Component::GetTime() const { return GetWorld().GetTime(); }

}  // namespace engine
