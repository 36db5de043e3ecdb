#pragma once
// The ground: a mesh renderer (a box by default, sized by the transform) whose top face is
// cut open by every HoleCutout, with a pattern laid out in world xz: a checker, or the boards,
// tiles or checked cloth a level's theme stands on.
#include <glm/glm.hpp>

#include "engine/render/GroundPattern.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class GroundRenderer : public MeshRenderer {
 public:
  GroundRenderer() { SetCastShadow(false); }
  explicit GroundRenderer(const glm::vec4& color, const glm::vec4& checker = glm::vec4(0.0f))
      : MeshRenderer(PrimitiveShape::Box, color), checkerColor(checker) {
    SetCastShadow(false);
  }

  GroundPattern pattern = GroundPattern::Checker;
  /// Colour of every other checker square; alpha 0 turns the checker off. The other patterns
  /// are shades of the material's colour.
  glm::vec4 checkerColor{0.0f};
  /// The pattern's unit in world units: a checker square, a board's width, a tile, a check.
  float checkerSize = 2.0f;
};

}  // namespace engine
