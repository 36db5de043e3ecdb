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

/// Adds triangle a, b, c wound so that it faces n (the shapes below give each vertex its
/// normal from the geometry; this keeps the winding in step with it).
void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& n, MeshData& mesh) {
  const glm::vec3& pa = mesh.vertices[a].position;
  const glm::vec3 face = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  if (glm::dot(face, n) >= 0.0f)
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  else
    mesh.indices.insert(mesh.indices.end(), {a, c, b});
}

/// A flat convex polygon facing n, as a fan from its first point.
void FlatPolygon(const std::vector<glm::vec3>& points, const glm::vec3& n, MeshData& mesh) {
  const auto b = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const glm::vec3& p : points) mesh.vertices.push_back({p, n});
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) Triangle(b, b + i, b + i + 1, n, mesh);
}

/// A 60-degree slice of a disk of radius 1 whose point sits at z = -0.5: its round edge then
/// reaches z = 0.5 and x = +-0.5, so the slice fills the unit box.
void Wedge(int segments, MeshData& mesh) {
  const int steps = std::max(2, segments / 4);
  constexpr float kHalfAngle = kPi / 6.0f;
  const glm::vec3 apex(0.0f, 0.0f, -0.5f);
  auto edgeDir = [&](int i) {
    const float a = -kHalfAngle + 2.0f * kHalfAngle * static_cast<float>(i) / static_cast<float>(steps);
    return glm::vec3(std::sin(a), 0.0f, std::cos(a));
  };
  const glm::vec3 up(0.0f, 0.5f, 0.0f);
  for (float facing : {1.0f, -1.0f}) {
    std::vector<glm::vec3> cap{apex + up * facing};
    for (int i = 0; i <= steps; ++i) cap.push_back(apex + edgeDir(i) + up * facing);
    FlatPolygon(cap, {0.0f, facing, 0.0f}, mesh);
  }
  // The cut sides, from the point out to each end of the round edge.
  for (int end : {0, steps}) {
    const glm::vec3 d = edgeDir(end);
    const glm::vec3 n = glm::normalize(glm::cross(d, glm::vec3(0.0f, 1.0f, 0.0f))) * (end == 0 ? 1.0f : -1.0f);
    FlatPolygon({apex - up, apex + d - up, apex + d + up, apex + up}, n, mesh);
  }
  // The round edge.
  const auto b = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int i = 0; i <= steps; ++i) {
    const glm::vec3 d = edgeDir(i);
    mesh.vertices.push_back({apex + d - up, d});
    mesh.vertices.push_back({apex + d + up, d});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(steps); ++i) {
    const std::uint32_t lo = b + 2 * i, hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
    const glm::vec3 n = mesh.vertices[lo].normal + mesh.vertices[lo2].normal;
    Triangle(lo, lo2, hi2, n, mesh);
    Triangle(lo, hi2, hi, n, mesh);
  }
}

/// A unit box whose edges are quarter circles of radius r: every face is a grid whose points
/// are pushed onto the rounded surface around an inner box of half size 0.5 - r.
void RoundedBox(int segments, MeshData& mesh) {
  constexpr float kRadius = 0.12f;
  constexpr float kInner = 0.5f - kRadius;
  const int steps = std::max(1, segments / 12);
  std::vector<float> samples;
  for (int i = steps; i >= 1; --i)
    samples.push_back(-(kInner + kRadius * std::tan(0.25f * kPi * static_cast<float>(i) / static_cast<float>(steps))));
  samples.push_back(-kInner);
  samples.push_back(kInner);
  for (int i = 1; i <= steps; ++i)
    samples.push_back(kInner + kRadius * std::tan(0.25f * kPi * static_cast<float>(i) / static_cast<float>(steps)));
  samples.front() = -0.5f;  // exactly on the box, not a rounding step short of it
  samples.back() = 0.5f;
  const auto n = static_cast<std::uint32_t>(samples.size());
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    const float sign = f < 3 ? 1.0f : -1.0f;
    const glm::vec3 normal = axes[f % 3] * sign;
    // u x v == normal, so the grid's quads wind counter-clockwise seen from outside.
    const glm::vec3 u = axes[(f + 1) % 3] * sign;
    const glm::vec3 v = axes[(f + 2) % 3];
    const auto b = static_cast<std::uint32_t>(mesh.vertices.size());
    for (float su : samples)
      for (float sv : samples) {
        const glm::vec3 p = 0.5f * normal + su * u + sv * v;
        const glm::vec3 inner = glm::clamp(p, glm::vec3(-kInner), glm::vec3(kInner));
        const glm::vec3 out = glm::normalize(p - inner);
        mesh.vertices.push_back({inner + kRadius * out, out});
      }
    for (std::uint32_t i = 0; i + 1 < n; ++i)
      for (std::uint32_t j = 0; j + 1 < n; ++j) {
        const std::uint32_t a = b + i * n + j, c = a + n;
        mesh.indices.insert(mesh.indices.end(), {a, c, c + 1, a, c + 1, a + 1});
      }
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
    case PrimitiveShape::Wedge: Wedge(segments, mesh); break;
    case PrimitiveShape::Dome:
      Arc(0.5f, -0.25f, 0.0f, kPi / 2, std::max(2, rings / 2), profile);
      profile.back().r = 0.0f;
      Revolve(profile, segments, mesh);
      Cap(0.5f, -0.25f, -1.0f, segments, mesh);
      break;
    case PrimitiveShape::RoundedBox: RoundedBox(segments, mesh); break;
    case PrimitiveShape::Frustum: {
      const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.15f));
      profile = {{0.5f, -0.5f, n.x, n.y}, {0.35f, 0.5f, n.x, n.y}};
      Revolve(profile, segments, mesh);
      Cap(0.35f, 0.5f, 1.0f, segments, mesh);
      Cap(0.5f, -0.5f, -1.0f, segments, mesh);
      break;
    }
    case PrimitiveShape::Count: assert(false && "not a shape"); break;
  }
  return mesh;
}

glm::vec3 PrimitiveHalfExtents(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Cone:
    case PrimitiveShape::Wedge:
    case PrimitiveShape::RoundedBox:
    case PrimitiveShape::Frustum: return glm::vec3(0.5f);
    case PrimitiveShape::Dome: return {0.5f, 0.25f, 0.5f};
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
    case PrimitiveShape::Wedge: return "wedge";
    case PrimitiveShape::Dome: return "dome";
    case PrimitiveShape::RoundedBox: return "rounded_box";
    case PrimitiveShape::Frustum: return "frustum";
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
