/*
 * Builds a NavigationGrid from the component's settings against the world's physics and hands it
 * to the world; without a PhysicsWorld it logs an error and installs nothing.
 */
#include "engine/navigation/NavigationGridBuilder.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

void NavigationGridBuilder::Awake() {
  auto* physics = GetWorld().Find<PhysicsWorld>();
  if (!physics) {
    GetLog().Error("NavigationGridBuilder on \"" + GetObject().Name() +
                   "\": the world has no physics to find obstacles in");
    return;
  }
  auto grid = std::make_unique<NavigationGrid>();
  grid->Build(*physics, settings);
  GetWorld().Install(std::move(grid));
}

}  // namespace engine
