#pragma once
// What lies around a level's ground, by theme, so the camera never looks at bare sky: a
// garden lawn with trees for fruit, a kitchen counter with plates and cups for sweets, a
// diner table with bottles and a napkin box for fast food. Looks only: nothing here collides.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GroundRenderer.h"
#include "engine/scene/World.h"

namespace scenes {

struct Surroundings {
  glm::vec4 wallColor{0.55f, 0.8f, 0.98f, 1.0f};  ///< what the camera shows beyond everything
};

Surroundings BuildSurroundings(engine::World& world, const std::string& theme, glm::vec2 groundSize);

/// The ground's pattern for the theme: boards on the diner table (fast food), tiles on the
/// kitchen counter (sweets), a checked picnic cloth on the lawn (fruit and any other).
void DressGround(engine::GroundRenderer& ground, const std::string& theme);

}  // namespace scenes
