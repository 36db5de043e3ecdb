#include "scenes/LevelSurroundings.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace scenes {

namespace {

using engine::PrimitiveShape;

engine::Object& Prop(engine::World& w, engine::Object& parent, const char* name, PrimitiveShape shape, glm::vec4 color,
                     glm::vec3 position, glm::vec3 scale) {
  engine::Object& o = w.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetLocalScale(scale);
  auto& renderer = o.AddComponent<engine::MeshRenderer>(shape, color);
  renderer.SetCastShadow(false);
  renderer.SetOutsideOpenings(true);
  return o;
}

// The surface the ground lies on (a counter, a table, a lawn) from the ground's edge out to
// `reach` on each side, its top below the ground's: four slabs round the ground rather than one under it,
// so no pixel of it is drawn only to be hidden by the ground.
void Surface(engine::World& w, engine::Object& parent, const char* name, glm::vec4 color, glm::vec2 half, float reach) {
  constexpr float kTop = -0.6f, kThickness = 1.0f;
  const float y = kTop - kThickness * 0.5f;
  const float depth = reach - half.y, width = reach - half.x;
  Prop(w, parent, name, PrimitiveShape::Box, color, {0.0f, y, half.y + depth * 0.5f}, {2 * reach, kThickness, depth});
  Prop(w, parent, name, PrimitiveShape::Box, color, {0.0f, y, -half.y - depth * 0.5f}, {2 * reach, kThickness, depth});
  Prop(w, parent, name, PrimitiveShape::Box, color, {half.x + width * 0.5f, y, 0.0f}, {width, kThickness, 2 * half.y});
  Prop(w, parent, name, PrimitiveShape::Box, color, {-half.x - width * 0.5f, y, 0.0f}, {width, kThickness, 2 * half.y});
}

// Points just outside the ground's edge, going round it.
glm::vec3 AroundTheEdge(glm::vec2 half, int i, int count, float margin, float y) {
  const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  const glm::vec2 dir(std::sin(a), std::cos(a));
  // On the rectangle's outline, pushed out by the margin.
  const float t = 1.0f / std::max(std::abs(dir.x) / half.x, std::abs(dir.y) / half.y);
  const glm::vec2 p = dir * t + dir * margin;
  return {p.x, y, p.y};
}

}  // namespace

Surroundings BuildSurroundings(engine::World& world, const std::string& theme, glm::vec2 groundSize) {
  engine::Object& root = world.CreateObject("Surroundings");
  const glm::vec2 half = groundSize * 0.5f;
  const float reach = std::max(groundSize.x, groundSize.y) * 8.0f;
  Surroundings out;
  if (theme == "sweets") {
    // A kitchen counter: pale wood, with plates and cups along the level's edge.
    Surface(world, root, "Counter", {0.93f, 0.8f, 0.62f, 1.0f}, half, reach * 0.5f);
    for (int i = 0; i < 10; ++i) {
      const glm::vec3 p = AroundTheEdge(half, i, 10, 4.0f, -0.55f);
      if (p.z < -half.y * 0.3f) continue;  // not between the camera and the play
      if (i % 2 == 0) {
        Prop(world, root, "Plate", PrimitiveShape::Cylinder, {0.98f, 0.98f, 1.0f, 1.0f}, p, {5.0f, 0.05f, 5.0f});
        Prop(world, root, "PlateRim", PrimitiveShape::Torus, {0.85f, 0.6f, 0.8f, 1.0f}, p + glm::vec3(0, 0.05f, 0),
             {5.2f, 0.6f, 5.2f});
      } else {
        Prop(world, root, "Cup", PrimitiveShape::Cylinder, {0.6f, 0.8f, 0.95f, 1.0f}, p + glm::vec3(0, 1.0f, 0),
             {2.2f, 1.0f, 2.2f});
        Prop(world, root, "Tea", PrimitiveShape::Cylinder, {0.55f, 0.32f, 0.2f, 1.0f}, p + glm::vec3(0, 2.0f, 0),
             {1.9f, 0.02f, 1.9f});
      }
    }
    out.wallColor = {0.98f, 0.88f, 0.9f, 1.0f};
  } else if (theme == "fastfood") {
    // A diner table: red top, a napkin box, ketchup and mustard bottles.
    Surface(world, root, "Table", {0.78f, 0.2f, 0.2f, 1.0f}, half, reach * 0.5f);
    for (int i = 0; i < 12; ++i) {
      const glm::vec3 p = AroundTheEdge(half, i, 12, 3.5f, -0.6f);
      if (p.z < -half.y * 0.3f) continue;  // not between the camera and the play
      switch (i % 3) {
        case 0:
          Prop(world, root, "Ketchup", PrimitiveShape::Cylinder, {0.9f, 0.12f, 0.1f, 1.0f}, p + glm::vec3(0, 1.8f, 0),
               {1.2f, 1.8f, 1.2f});
          break;
        case 1:
          Prop(world, root, "Mustard", PrimitiveShape::Cylinder, {1.0f, 0.85f, 0.15f, 1.0f}, p + glm::vec3(0, 1.8f, 0),
               {1.2f, 1.8f, 1.2f});
          break;
        default:
          Prop(world, root, "NapkinBox", PrimitiveShape::Box, {0.85f, 0.85f, 0.88f, 1.0f}, p + glm::vec3(0, 1.2f, 0),
               {3.0f, 2.4f, 1.8f});
      }
    }
    out.wallColor = {0.98f, 0.93f, 0.8f, 1.0f};
  } else {
    // A garden: a lawn to the horizon and trees round the picnic.
    Surface(world, root, "Lawn", {0.4f, 0.66f, 0.32f, 1.0f}, half, reach * 0.5f);
    for (int i = 0; i < 14; ++i) {
      const glm::vec3 p = AroundTheEdge(half, i, 14, 5.0f + 2.0f * static_cast<float>(i % 3), -0.6f);
      // The camera looks from the -z side: a tree there would stand between it and the play.
      if (p.z < -half.y * 0.3f) continue;
      Prop(world, root, "Trunk", PrimitiveShape::Cylinder, {0.5f, 0.33f, 0.2f, 1.0f}, p + glm::vec3(0, 1.5f, 0),
           {0.9f, 1.5f, 0.9f});
      Prop(world, root, "Crown", PrimitiveShape::Sphere, {0.26f, 0.56f, 0.25f, 1.0f}, p + glm::vec3(0, 4.2f, 0),
           glm::vec3(4.2f));
    }
    out.wallColor = {0.62f, 0.84f, 0.98f, 1.0f};
  }
  return out;
}

void DressGround(engine::GroundRenderer& ground, const std::string& theme) {
  if (theme == "sweets") {
    ground.pattern = engine::GroundPattern::Tiles;
    ground.checkerSize = 2.0f;
  } else if (theme == "fastfood") {
    ground.pattern = engine::GroundPattern::Planks;
    ground.checkerSize = 1.4f;
  } else {
    ground.pattern = engine::GroundPattern::Cloth;
    ground.checkerSize = 3.0f;
  }
}

}  // namespace scenes
