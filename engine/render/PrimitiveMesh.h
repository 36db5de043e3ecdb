#pragma once
// Generated meshes of the primitive shapes, at unit size; a renderer's object transform
// scales and places them. Sizes follow the usual editor primitives:
//   Box      1 x 1 x 1, centred
//   Sphere   diameter 1
//   Cylinder diameter 1, height 2 (y from -1 to 1)
//   Capsule  diameter 1, height 2 (hemispheres included)
//   Cone     base diameter 1 at y = -0.5, tip at y = 0.5
//   Torus    outer diameter 1, tube diameter 0.3, lying in the xz plane
//   Plane    1 x 1 in the xz plane at y = 0, facing +y
//   Wedge    a 60-degree slice of a disk of radius 1 (a pizza or cake slice), 1 x 1 x 1 centred:
//            the point at z = -0.5, the round edge reaching z = 0.5
//   Dome     half a sphere of diameter 1, flat side down, y from -0.25 to 0.25
//   RoundedBox 1 x 1 x 1 centred, edges rounded with a radius of 0.12
//   Frustum  a cut cone, base diameter 1 at y = -0.5, top diameter 0.7 at y = 0.5
// Triangles wind counter-clockwise seen from outside (right-handed), normals are unit length.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PrimitiveShape : std::uint8_t {
  Box,
  Sphere,
  Cylinder,
  Capsule,
  Cone,
  Torus,
  Plane,
  Wedge,
  Dome,
  RoundedBox,
  Frustum,
  Count
};

inline constexpr std::size_t kPrimitiveShapeCount = static_cast<std::size_t>(PrimitiveShape::Count);

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  ///< triangle list
};

/// `segments` is the number of steps around the y axis (at least 3); rings follow from it.
MeshData BuildPrimitiveMesh(PrimitiveShape shape, int segments = 24);
/// Half the size of the shape's bounding box at unit scale.
glm::vec3 PrimitiveHalfExtents(PrimitiveShape shape);
const char* PrimitiveShapeName(PrimitiveShape shape);

/// A flat disk of radius 1 at y = 0 facing +y (the hole's opening and the tube's floor).
MeshData BuildDiskMesh(int segments);
/// An open tube of radius 1 from y = 0 down to y = -1 whose normals face the axis: the
/// inside wall of the hole.
MeshData BuildInnerTubeMesh(int segments);

}  // namespace engine
