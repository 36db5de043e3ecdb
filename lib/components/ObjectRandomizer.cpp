/*
 * Draws one index and activates the object there while deactivating the rest.
 */
#include "lib/components/ObjectRandomizer.h"

#include "engine/core/Random.h"

namespace Taloro::Components {

void ObjectRandomizer::Awake() {
  if (_objectsToRandomize.empty()) return;
  const int pick = Rng().Range(0, static_cast<int>(_objectsToRandomize.size()));
  // An empty reference still counts in the draw; if it is picked, the others all go off.
  for (int i = 0; i < static_cast<int>(_objectsToRandomize.size()); ++i)
    if (auto& o = _objectsToRandomize[i]) o->SetActive(i == pick);
}

}  // namespace Taloro::Components
