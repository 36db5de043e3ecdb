/*
 * Decides once, in Start, whether the whole object list is shown, judging by the player's level.
 * Awake first fills in a missing progression reference; if none is found, the objects stay as they
 * were.
 */
#include "lib/components/ProgressionBasedActivator.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace Taloro::Components {

void ProgressionBasedActivator::Awake() {
  if (!_levelProgression) _levelProgression = engine::RefOf(GetWorld().FindFirst<Progression::LevelProgression>());
}

void ProgressionBasedActivator::Start() {
  if (!_levelProgression) return;
  // The levels advanced past the first: the first level counts 0, so it is even.
  const int n = _levelProgression->GetPlayerProgressionLevel() - 1;
  bool active = false;
  switch (_activationType) {
    // Comparing with 0 also holds for a negative n, whose odd remainder is -1.
    case ProgressionActivateType::Odd: active = n % 2 != 0; break;
    case ProgressionActivateType::Even: active = n % 2 == 0; break;
    case ProgressionActivateType::Range:
      // An empty range list matches no level, so the objects are hidden.
      active = std::any_of(_availableRangesList.begin(), _availableRangesList.end(),
                           [n](const ProgressionRange& r) { return r.Contains(n); });
      break;
  }
  for (auto& o : _objectsToActivateList)
    if (o) o->SetActive(active);
}

}  // namespace Taloro::Components
