#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

/// A point of a profile in the (radius, y) half-plane, with its normal there.
struct ProfilePoint {
  float r;
  float y;
  float nr;
  float ny;
};

/// Sweeps a profile (ordered so that the outward normal is the profile's direction turned
/// clockwise) around the y axis. Rings of radius 0 collapse to a point: their degenerate
/// triangles are left out.
void Revolve(const std::vector<ProfilePoint>& profile, int segments, MeshData& mesh) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const auto ringSize = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
      const float c = std::cos(a), s = std::sin(a);
      mesh.vertices.push_back({{p.r * c, p.y, p.r * s}, glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * s))});
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const bool lowPoint = profile[i].r <= 0.0f;
    const bool highPoint = profile[i + 1].r <= 0.0f;
    if (lowPoint && highPoint) continue;
    if (profile[i].r == profile[i + 1].r && profile[i].y == profile[i + 1].y) continue;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(i) * ringSize + j;
      const std::uint32_t b = a + ringSize;
      const std::uint32_t c = a + 1;
      const std::uint32_t d = b + 1;
      if (!lowPoint) mesh.indices.insert(mesh.indices.end(), {a, b, c});
      if (!highPoint) mesh.indices.insert(mesh.indices.end(), {b, d, c});
    }
  }
}

/// A flat cap at height y facing up (+1) or down (-1).
void Cap(float radius, float y, float facing, int segments, MeshData& mesh) {
  const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
  const glm::vec3 n(0.0f, facing, 0.0f);
  mesh.vertices.push_back({{0.0f, y, 0.0f}, n});
  for (int j = 0; j < segments; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    mesh.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t p = center + 1 + j;
    const std::uint32_t q = center + 1 + (j + 1) % static_cast<std::uint32_t>(segments);
    if (facing > 0.0f)
      mesh.indices.insert(mesh.indices.end(), {center, q, p});
    else
      mesh.indices.insert(mesh.indices.end(), {center, p, q});
  }
}

/// A quad centred on `center` facing n, spanned by u and v (cross(u, v) == n).
void Face(const glm::vec3& center, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v, MeshData& mesh) {
  const auto b = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({center - u - v, n});
  mesh.vertices.push_back({center + u - v, n});
  mesh.vertices.push_back({center + u + v, n});
  mesh.vertices.push_back({center - u + v, n});
  mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void Box(MeshData& mesh) {
  const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
  Face(x, {1, 0, 0}, y, z, mesh);
  Face(-x, {-1, 0, 0}, z, y, mesh);
  Face(y, {0, 1, 0}, z, x, mesh);
  Face(-y, {0, -1, 0}, x, z, mesh);
  Face(z, {0, 0, 1}, x, y, mesh);
  Face(-z, {0, 0, -1}, y, x, mesh);
}

/// Quarter-circle arc of a sphere of radius rad centred at height cy, from angle a0 to a1
/// (radians from the equator, -pi/2 is the bottom pole).
void Arc(float rad, float cy, float a0, float a1, int steps, std::vector<ProfilePoint>& out) {
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    const float c = std::cos(a), s = std::sin(a);
    out.push_back({std::max(0.0f, rad * c), cy + rad * s, c, s});
  }
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape shape, int segments) {
  assert(segments >= 3);
  segments = std::max(segments, 3);
  const int rings = std::max(2, segments / 2);
  MeshData mesh;
  std::vector<ProfilePoint> profile;
  switch (shape) {
    case PrimitiveShape::Box: Box(mesh); break;
    case PrimitiveShape::Sphere:
      Arc(0.5f, 0.0f, -kPi / 2, kPi / 2, rings, profile);
      profile.front().r = profile.back().r = 0.0f;
      Revolve(profile, segments, mesh);
      break;
    case PrimitiveShape::Cylinder:
      profile = {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}};
      Revolve(profile, segments, mesh);
      Cap(0.5f, 1.0f, 1.0f, segments, mesh);
      Cap(0.5f, -1.0f, -1.0f, segments, mesh);
      break;
    case PrimitiveShape::Capsule:
      Arc(0.5f, -0.5f, -kPi / 2, 0.0f, rings / 2 + 1, profile);
      Arc(0.5f, 0.5f, 0.0f, kPi / 2, rings / 2 + 1, profile);
      profile.front().r = profile.back().r = 0.0f;
      Revolve(profile, segments, mesh);
      break;
    case PrimitiveShape::Cone: {
      const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
      profile = {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}};
      Revolve(profile, segments, mesh);
      Cap(0.5f, -0.5f, -1.0f, segments, mesh);
      break;
    }
    case PrimitiveShape::Torus: {
      constexpr float kMajor = 0.35f, kMinor = 0.15f;
      for (int i = 0; i <= rings; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i % rings) / static_cast<float>(rings);
        const float c = std::cos(a), s = std::sin(a);
        profile.push_back({kMajor + kMinor * c, kMinor * s, c, s});
      }
      Revolve(profile, segments, mesh);
      break;
    }
    case PrimitiveShape::Plane: Face({0, 0, 0}, {0, 1, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}, mesh); break;
    case PrimitiveShape::Count: assert(false && "not a shape"); break;
  }
  return mesh;
}

glm::vec3 PrimitiveHalfExtents(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Cone: return glm::vec3(0.5f);
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Capsule: return {0.5f, 1.0f, 0.5f};
    case PrimitiveShape::Torus: return {0.5f, 0.15f, 0.5f};
    case PrimitiveShape::Plane: return {0.5f, 0.0f, 0.5f};
    case PrimitiveShape::Count: break;
  }
  return glm::vec3(0.0f);
}

const char* PrimitiveShapeName(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return "box";
    case PrimitiveShape::Sphere: return "sphere";
    case PrimitiveShape::Cylinder: return "cylinder";
    case PrimitiveShape::Capsule: return "capsule";
    case PrimitiveShape::Cone: return "cone";
    case PrimitiveShape::Torus: return "torus";
    case PrimitiveShape::Plane: return "plane";
    case PrimitiveShape::Count: break;
  }
  return "?";
}

MeshData BuildDiskMesh(int segments) {
  MeshData mesh;
  Cap(1.0f, 0.0f, 1.0f, std::max(segments, 3), mesh);
  return mesh;
}

MeshData BuildInnerTubeMesh(int segments) {
  MeshData mesh;
  // Going down the wall makes the clockwise-turned direction point at the axis.
  Revolve({{1.0f, 0.0f, -1.0f, 0.0f}, {1.0f, -1.0f, -1.0f, 0.0f}}, std::max(segments, 3), mesh);
  return mesh;
}

}  // namespace engine
