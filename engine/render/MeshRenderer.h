#pragma once
// Draws a primitive shape (see PrimitiveMesh.h for the unit sizes) with the object's
// transform: size, placement and rotation all come from the transform.
//
// The settings are changed through the setters (or EditMaterial): the renderer's draw lists
// are kept from frame to frame and hear of a change from them.
#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveShape s, const glm::vec4& color = glm::vec4(1.0f)) : _shape(s) {
    _material.color = color;
  }

  PrimitiveShape Shape() const { return _shape; }
  void SetShape(PrimitiveShape s) {
    _shape = s;
    Changed();
  }
  const Material& GetMaterial() const { return _material; }
  void SetMaterial(const Material& m) {
    _material = m;
    Changed();
  }
  /// The material to change in place (its colour, say): counts as a change.
  Material& EditMaterial() {
    Changed();
    return _material;
  }
  /// Hidden renderers still exist (and keep their material); disabling the component or
  /// switching the object off hides them too.
  bool Visible() const { return _visible; }
  void SetVisible(bool visible) {
    _visible = visible;
    Changed();
  }
  /// Casts a soft round shadow on the ground below it.
  bool CastsShadow() const { return _castShadow; }
  void SetCastShadow(bool cast) {
    _castShadow = cast;
    Changed();
  }
  /// Scenery around and below the ground: drawn only outside the holes' openings, so a table
  /// under the level never fills a hole.
  bool OutsideOpenings() const { return _outsideOpenings; }
  void SetOutsideOpenings(bool outside) {
    _outsideOpenings = outside;
    Changed();
  }

 private:
  void Changed();

  PrimitiveShape _shape = PrimitiveShape::Box;
  Material _material;
  bool _visible = true;
  bool _castShadow = true;
  bool _outsideOpenings = false;
};

}  // namespace engine
