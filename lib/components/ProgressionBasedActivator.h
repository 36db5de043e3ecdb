#pragma once
// Shows its objects only on odd, even or chosen levels of the player's progression.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "flow/progression/LevelProgression.h"
#include "lib/components/ValueRanges.h"

namespace Taloro::Components {

enum class ProgressionActivateType { Odd = 0, Even = 1, Range = 2 };

class ProgressionBasedActivator : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  // Editor data.
  ProgressionActivateType _activationType = ProgressionActivateType::Odd;
  std::vector<ProgressionRange> _availableRangesList;
  std::vector<engine::Ref<engine::Object>> _objectsToActivateList;
  engine::Ref<Progression::LevelProgression> _levelProgression;
};

}  // namespace Taloro::Components
