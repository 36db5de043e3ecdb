#pragma once
// Counts failed levels since the last win, so the level controller can offer the boost.
// Not persisted: the count only has to carry from one level scene to the next, so the
// promoter's object is kept across scene loads.
#include <cstdint>

#include "engine/scene/Component.h"

class PopupsPromoter : public engine::Component {
 public:
  void Awake() override;

  // Editor data; the start value holds until the first level ends.
  std::int32_t LostGamesCount = 0;
};
