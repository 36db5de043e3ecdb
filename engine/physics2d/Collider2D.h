#pragma once
// A trigger shape in the plane of its object's x and y axes (the user interface's plane):
// raises OnTriggerEnter2D / OnTriggerExit2D with the other collider when two overlap or part.
// Sizes are the object's local units, scaled by its lossy scale.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics2D;

class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle, Polygon };

  /// An axis-aligned box (before the object's rotation) of this size around `offset`.
  void SetBox(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
  void SetCircle(float radius, glm::vec2 offset = glm::vec2(0.0f));
  /// A convex polygon of 3 to 8 points in local units, counter-clockwise or clockwise.
  void SetPolygon(std::vector<glm::vec2> points);

  Shape GetShape() const { return _shape; }
  /// The shape's outline points in local units (a circle gives its centre and radius).
  const std::vector<glm::vec2>& Points() const { return _points; }
  float Radius() const { return _radius; }
  glm::vec2 Offset() const { return _offset; }

  Event<Collider2D&> OnTriggerEnter2D;
  Event<Collider2D&> OnTriggerExit2D;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  Shape _shape = Shape::Box;
  std::vector<glm::vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  float _radius = 0.5f;
  glm::vec2 _offset{0.0f};
  bool _dirty = true;  ///< the shape changed: the physics side rebuilds its fixture
};

}  // namespace engine
