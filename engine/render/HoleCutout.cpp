/*
 * Converts a hole's local radius, depth and position to world values for CollectRenderFrame; a
 * negative x scale counts by its size.
 */
#include "engine/render/HoleCutout.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

float HoleCutout::WorldRadius() const { return radius * std::abs(GetTransform().LossyScale().x); }

float HoleCutout::WorldDepth() const { return depth * std::abs(GetTransform().LossyScale().x); }

glm::vec2 HoleCutout::CenterXZ() const {
  const glm::vec3 p = GetTransform().Position();
  return {p.x, p.z};
}

}  // namespace engine
