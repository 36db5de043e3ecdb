#pragma once
// Draws a primitive shape (see PrimitiveMesh.h for the unit sizes) with the object's
// transform: size, placement and rotation all come from the transform.
#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveShape s, const glm::vec4& color = glm::vec4(1.0f)) : shape(s) {
    material.color = color;
  }

  PrimitiveShape shape = PrimitiveShape::Box;
  Material material;
  /// Hidden renderers still exist (and keep their material); disabling the component or
  /// switching the object off hides them too.
  bool visible = true;
  /// Casts a soft round shadow on the ground below it.
  bool castShadow = true;
  /// Scenery around and below the ground: drawn only outside the holes' openings, so a table
  /// under the level never fills a hole.
  bool outsideOpenings = false;
};

}  // namespace engine
