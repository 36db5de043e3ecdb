#include "lib/components/TriggerStatusGiver.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

namespace Taloro::StatusSystem {

IStatusable* TriggerStatusGiver::StatusableOf(engine::Collider& other, engine::Component*& component) {
  for (const auto& c : other.GetObject().Components()) {
    if (c->IsDestroyed()) continue;
    if (auto* s = dynamic_cast<IStatusable*>(c.get())) {
      component = c.get();
      return s;
    }
  }
  return nullptr;
}

void TriggerStatusGiver::OnTriggerEnter(engine::Collider& other) {
  engine::Component* component = nullptr;
  IStatusable* carrier = StatusableOf(other, component);
  if (!carrier || !_status) return;
  carrier->AddStatus(*_status);
  _inside.push_back({component->SelfRef(), carrier});
}

void TriggerStatusGiver::OnTriggerExit(engine::Collider& other) {
  engine::Component* component = nullptr;
  IStatusable* carrier = StatusableOf(other, component);
  if (!carrier || !_status) return;
  const auto it =
      std::find_if(_inside.begin(), _inside.end(), [carrier](const Carrier& c) { return c.statusable == carrier; });
  if (it == _inside.end()) return;  // it came in before the giver was on, or already lost the status
  _inside.erase(it);
  carrier->RemoveStatus(*_status);
}

// A giver that goes away must not leave its status on those still inside: no exit would
// ever come to take it back.
void TriggerStatusGiver::OnDisable() {
  std::vector<Carrier> inside;
  inside.swap(_inside);
  if (!_status) return;
  for (const Carrier& c : inside)
    if (c.component) c.statusable->RemoveStatus(*_status);
}

}  // namespace Taloro::StatusSystem
