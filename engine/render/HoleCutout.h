#pragma once
// Marks a round opening in the ground at its object's xz position. Radius and depth are
// local units, scaled by the object's x scale, so the opening grows with a scaled-up hole.
// Below the opening a dark tube keeps whatever falls in visible inside it.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class HoleCutout : public Component {
 public:
  float radius = 0.5f;
  float depth = 3.0f;
  glm::vec4 innerColor{0.16f, 0.12f, 0.26f, 1.0f};
  /// A flat ring around the opening; alpha 0 or width 0 draws none.
  glm::vec4 rimColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Width of the ring as a share of the radius.
  float rimWidth = 0.08f;

  float WorldRadius() const;
  float WorldDepth() const;
  /// The opening's centre in the ground plane (world x, z).
  glm::vec2 CenterXZ() const;
};

}  // namespace engine
