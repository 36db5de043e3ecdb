#pragma once
// Keeps the level's food in the level: an item that has left it (past the ground's edges,
// or fallen far below the ground without being swallowed) is put back on the ground at the
// nearest edge, so every item counted in the level's total can still be collected. Looks
// only at the bodies the physics moved in the last step.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class LevelBounds : public engine::Component {
 public:
  /// How far past an edge, or below the ground's top, an item may go before it is put back.
  static constexpr float kEdgeMargin = 2.0f;
  static constexpr float kDepthMargin = 8.0f;
  /// Where a returned item is placed: this far inside the edge, this high above the ground.
  static constexpr float kReturnInset = 1.0f;
  static constexpr float kReturnHeight = 1.0f;

  void FixedUpdate() override;

  /// The nearest point on the ground, kReturnInset inside its edges, to (x, z).
  glm::vec2 NearestEdgePoint(glm::vec2 xz) const;
  bool IsOutside(const glm::vec3& position) const;

  // Editor data.
  /// Width (x) and depth (z) of the ground, centred on the world origin.
  glm::vec2 _groundSize{1.0f};
  float _groundTop = 0.0f;
};
