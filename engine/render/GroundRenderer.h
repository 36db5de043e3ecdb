#pragma once
// The ground: a mesh renderer (a box by default, sized by the transform) whose top face is
// cut open by every HoleCutout, with an optional checker pattern laid out in world xz.
#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {

class GroundRenderer : public MeshRenderer {
 public:
  GroundRenderer() { SetCastShadow(false); }
  explicit GroundRenderer(const glm::vec4& color, const glm::vec4& checker = glm::vec4(0.0f))
      : MeshRenderer(PrimitiveShape::Box, color), checkerColor(checker) {
    SetCastShadow(false);
  }

  /// Colour of every other checker square; alpha 0 turns the pattern off.
  glm::vec4 checkerColor{0.0f};
  /// Side of a checker square in world units.
  float checkerSize = 2.0f;
};

}  // namespace engine
