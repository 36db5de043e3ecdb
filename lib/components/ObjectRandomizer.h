#pragma once
// Keeps one object of a list, drawn at random at creation, and switches the others off.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Taloro::Components {

class ObjectRandomizer : public engine::Component {
 public:
  void Awake() override;

  // Editor data.
  std::vector<engine::Ref<engine::Object>> _objectsToRandomize;
};

}  // namespace Taloro::Components
