#pragma once
// Marks a food model dropped in the finishing scene.
#include "engine/scene/Component.h"

class CollectableModel : public engine::Component {
 public:
  ~CollectableModel() override;
};
