#pragma once
// Lays the world's navigation grid over the scene when the scene starts, once its obstacle
// colliders are in the physics world, and installs it for the scene's agents.
#include "engine/navigation/NavigationGrid.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationGridBuilder : public Component {
 public:
  void Awake() override;

  NavigationGridSettings settings;
};

}  // namespace engine
