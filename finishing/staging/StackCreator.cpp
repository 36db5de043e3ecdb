/*
 * Builds a stack of spawned or given items, either as a grid of rows or as a chain in which each
 * item follows the one before. The order of _createdStackables is the order of the stack, and an
 * item's place comes from the list's size when it is added. Items leave from either end, or all at
 * once with a push. Taking one out or dropping the stack leaves the objects in the world, while
 * SetStartingAmmo destroys the old ones before it refills.
 */
#include "finishing/staging/StackCreator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "finishing/staging/StackableBase.h"

namespace {
constexpr float kExplosionForce = 500.0f;
constexpr float kExplosionRadius = 5.0f;
}  // namespace

void StackCreator::Awake() {
  if (!LayoutValid()) {
    GetLog().Error("StackCreator on \"" + GetObject().Name() +
                   "\": _maxHorizontalCount must be at least 1 for a Straight stack; no item will be added");
  }
}

// Items appear at the start mark, but their StackableBase is given the zero vector; the other
// overload uses one position for both.
void StackCreator::AddStack(int count) {
  const glm::vec3 at = StackStartLocation ? StackStartLocation->GetTransform().Position() : glm::vec3(0.0f);
  Spawn(count, at, glm::vec3(0.0f));
}

void StackCreator::AddStack(int count, const glm::vec3& spawnPosition) { Spawn(count, spawnPosition, spawnPosition); }

void StackCreator::Spawn(int count, const glm::vec3& at, const glm::vec3& spawnPosition) {
  if (!_stackableTemplate || !LayoutValid()) return;
  // Stop at capacity before spawning: an item the stack cannot take would be left lying there.
  for (int i = 0; i < count && CurrentCount() < _maxVerticalCount; ++i) {
    engine::Object& item = GetWorld().Instantiate(_stackableTemplate, at);
    AddStackable(item, spawnPosition);
  }
}

bool StackCreator::AddStackable(engine::Object& stackable, const glm::vec3& spawnPosition) {
  if (CurrentCount() >= _maxVerticalCount || !LayoutValid() || !StackStartLocation) return false;
  _createdStackables.push_back(stackable.SelfRef());
  // A tween still running on the item would go on moving it away from the place it gets below.
  engine::Tweens::Of(GetWorld()).KillTweensOf(stackable);
  // Read after the push, so n counts this item too and is 1 for the first.
  const int n = CurrentCount();
  engine::Transform& start = StackStartLocation->GetTransform();
  engine::Transform& t = stackable.GetTransform();
  auto* base = stackable.GetComponent<StackableBase>();

  if (_currentType == StackType::Snake) {
    t.SetRotation(start.Rotation());
    if (n == 1) {
      t.SetParent(&start, false);
      t.SetLocalPosition(glm::vec3(0.0f));
      return true;
    }
    // The item before this one is at index n - 2: the third item, n = 3, follows index 1.
    if (base) base->SetFollowTarget(_createdStackables[n - 2].Get());
    return true;
  }

  t.SetParent(Content ? &Content->GetTransform() : nullptr, false);
  // Fill row 0 from column 0, then row 1, and so on.
  const int column = (n - 1) % _maxHorizontalCount;
  const int row = (n - 1) / _maxHorizontalCount;
  t.SetLocalPosition(start.LocalPosition() + _horizontalOffset * static_cast<float>(column) +
                     _verticalOffset * static_cast<float>(row));
  t.SetLocalRotation(start.LocalRotation());
  if (base) base->SetPosition(spawnPosition);
  return true;
}

// Returns nullptr for an empty stack. Otherwise the item is off the list but still in the world,
// and the caller decides what becomes of it.
engine::Object* StackCreator::GetAndRemoveStackable(bool fromBottom) {
  // Drops entries of destroyed objects first, so the one picked below can be used without a null
  // check.
  std::erase_if(_createdStackables, [](const engine::Ref<engine::Object>& r) { return !r; });
  if (_createdStackables.empty()) return nullptr;
  const auto it = fromBottom ? _createdStackables.begin() : _createdStackables.end() - 1;
  engine::Object* item = it->Get();
  _createdStackables.erase(it);
  if (auto* base = item->GetComponent<StackableBase>()) base->Drop();
  return item;
}

void StackCreator::RemoveStackable(bool destroy, bool fromBottom) {
  engine::Object* item = GetAndRemoveStackable(fromBottom);
  if (item && destroy) GetWorld().Destroy(*item);
}

void StackCreator::SetStartingAmmo(int ammo) {
  for (auto& item : _createdStackables)
    if (item) GetWorld().Destroy(*item);
  // Cleared before AddStack, because old entries would count against the capacity and fewer new
  // items would fit.
  _createdStackables.clear();
  AddStack(ammo);
}

void StackCreator::DropStack() {
  for (auto& ref : _createdStackables) {
    if (!ref) continue;
    engine::Object& item = *ref;
    auto* body = item.GetComponent<engine::Rigidbody>();
    if (!body) body = &item.AddComponent<engine::Rigidbody>();
    if (auto* base = item.GetComponent<StackableBase>()) base->Drop();
    item.GetTransform().SetParent(nullptr, true);
    // One random number shifts all three axes, 0.4 giving (0.4, 0.4, 0.4), so the blast starts at
    // most about 1.73 units from the item and well inside the radius of 5.
    const glm::vec3 center = item.GetTransform().Position() + glm::vec3(1.0f) * Rng().Range(0.0f, 1.0f);
    body->AddExplosionForce(kExplosionForce, center, kExplosionRadius);
  }
  // The items lie in the world now and no longer count, so the stack can be filled again from its
  // first place.
  _createdStackables.clear();
}
