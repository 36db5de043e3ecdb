/*
 * Stores a 2D trigger's outline and registers it with the world's Physics2D while enabled; each
 * setter marks the shape dirty, so that the next Step rebuilds its fixture.
 */
#include "engine/physics2d/Collider2D.h"

#include <cassert>

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/World.h"

namespace engine {

void Collider2D::SetBox(glm::vec2 size, glm::vec2 offset) {
  const glm::vec2 h = size * 0.5f;
  _shape = Shape::Box;
  _points = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  _offset = offset;
  _dirty = true;
}

void Collider2D::SetCircle(float radius, glm::vec2 offset) {
  _shape = Shape::Circle;
  _radius = radius;
  _points.clear();
  _offset = offset;
  _dirty = true;
}

void Collider2D::SetPolygon(std::vector<glm::vec2> points) {
  assert(points.size() >= 3 && points.size() <= 8 && "a 2D polygon has 3 to 8 points");
  _shape = Shape::Polygon;
  _points = std::move(points);
  // The points carry their own position, so an offset left by an earlier shape must not shift
  // them.
  _offset = glm::vec2(0.0f);
  _dirty = true;
}

void Collider2D::OnEnable() {
  Physics2D* physics = GetWorld().Find<Physics2D>();
  if (!physics) physics = &Physics2D::Install(GetWorld());
  physics->Add(*this);
}

void Collider2D::OnDisable() {
  if (Physics2D* physics = GetWorld().Find<Physics2D>()) physics->Remove(*this);
}

}  // namespace engine
