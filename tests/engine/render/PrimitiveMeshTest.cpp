// Generated primitive meshes: sizes, unit normals, outward winding, counts.
#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"

namespace enginetest {
namespace {

using engine::MeshData;
using engine::PrimitiveShape;

constexpr PrimitiveShape kAllShapes[] = {PrimitiveShape::Box,        PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                         PrimitiveShape::Capsule,    PrimitiveShape::Cone,   PrimitiveShape::Torus,
                                         PrimitiveShape::Plane,      PrimitiveShape::Wedge,  PrimitiveShape::Dome,
                                         PrimitiveShape::RoundedBox, PrimitiveShape::Frustum};
// A shape added to the engine stops the build here until it is listed above. The list of solids
// has no such check, so a new closed shape has to be added there by hand.
static_assert(std::size(kAllShapes) == engine::kPrimitiveShapeCount, "every shape is checked");

/// Every shape but the plane encloses a solid.
constexpr PrimitiveShape kSolidShapes[] = {PrimitiveShape::Box,     PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                           PrimitiveShape::Capsule, PrimitiveShape::Cone,   PrimitiveShape::Torus,
                                           PrimitiveShape::Wedge,   PrimitiveShape::Dome,   PrimitiveShape::RoundedBox,
                                           PrimitiveShape::Frustum};

// Each test of this suite runs once per shape in `kAllShapes`, the plane included, so nothing here
// may assume a closed surface.
class EveryShape : public ::testing::TestWithParam<PrimitiveShape> {};

TEST_P(EveryShape, IsAWellFormedTriangleListWithUnitNormals) {
  const MeshData mesh = engine::BuildPrimitiveMesh(GetParam(), 16);
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // Asserted rather than expected, as an index past the end makes the rest of the mesh
  // meaningless.
  for (auto i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
  for (const auto& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST_P(EveryShape, FillsExactlyItsHalfExtents) {
  const MeshData mesh = engine::BuildPrimitiveMesh(GetParam(), 16);
  // The bounds start inside out, so the first vertex replaces both. A mesh without vertices would
  // leave them at 1e9 and fail the comparison below instead of passing unnoticed.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // Both sides are held to the same half extent, so a mesh of the right size that is not centred
  // on the origin fails too.
  const glm::vec3 half = engine::PrimitiveHalfExtents(GetParam());
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(hi[a], half[a], 1e-4f) << engine::PrimitiveShapeName(GetParam()) << " axis " << a;
    EXPECT_NEAR(lo[a], -half[a], 1e-4f) << engine::PrimitiveShapeName(GetParam()) << " axis " << a;
  }
}

TEST_P(EveryShape, TrianglesFaceTheWayTheirNormalsPoint) {
  const MeshData mesh = engine::BuildPrimitiveMesh(GetParam(), 16);
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const auto& a = mesh.vertices[mesh.indices[t]];
    const auto& b = mesh.vertices[mesh.indices[t + 1]];
    const auto& c = mesh.vertices[mesh.indices[t + 2]];
    // The length of this cross product is twice the triangle's area. One with two equal corners
    // gives zero and has no facing to compare, so it is ruled out first.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
    // Only the sign of the dot product matters, so the sum is not normalised. Adding up the three
    // corners allows for smooth shading, where no single normal need match the face.
    const glm::vec3 n = a.normal + b.normal + c.normal;
    EXPECT_GT(glm::dot(face, n), 0.0f) << engine::PrimitiveShapeName(GetParam()) << " triangle " << t / 3;
  }
}

// A solid's surface has no gaps: every edge, between points compared by position (seams and
// caps repeat vertices), is crossed once each way by the triangles on its two sides. A missing
// cap, a flipped triangle or a crack between faces leaves an edge unmatched.
class EverySolid : public ::testing::TestWithParam<PrimitiveShape> {};

TEST_P(EverySolid, HasNoHolesOrFlippedTriangles) {
  const MeshData mesh = engine::BuildPrimitiveMesh(GetParam(), 16);
  using Key = std::tuple<long, long, long>;
  // Positions are rounded to a grid of 1e-4, so 0.5 becomes 5000. Copies of a point along a seam
  // or cap that differ by a tiny rounding error then normally count as the same point.
  auto key = [&](std::uint32_t i) {
    const glm::vec3 p = mesh.vertices[i].position * 1e4f;
    return Key{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
  };
  // Counts how often each edge is walked in each direction; corners 0-1, 1-2 and 2-0 keep the
  // triangle's winding. A flipped triangle walks its edges the same way as its neighbours, so each
  // is counted twice one way and not at all the other.
  std::map<std::pair<Key, Key>, int> directed;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) ++directed[{key(mesh.indices[t + e]), key(mesh.indices[t + (e + 1) % 3])}];
  int unmatched = 0;
  for (const auto& [edge, count] : directed) {
    // `find` is used because `[]` would insert the missing reverse edge into the map while it is
    // being walked. Counts are compared, not mere presence, so an edge that several faces share
    // must still balance.
    const auto back = directed.find({edge.second, edge.first});
    if (back == directed.end() || back->second != count) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0) << engine::PrimitiveShapeName(GetParam());
  // Wound outwards, the enclosed volume comes out positive.
  float volume = 0.0f;
  // Each triangle and the origin span a tetrahedron of signed volume dot(a, cross(b, c)) / 6, and
  // over a closed surface these add up to the enclosed volume. The edge check alone would accept a
  // mesh turned wholly inside out, since its edges still pair up; here its volume would be
  // negative.
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
    volume +=
        glm::dot(mesh.vertices[mesh.indices[t]].position,
                 glm::cross(mesh.vertices[mesh.indices[t + 1]].position, mesh.vertices[mesh.indices[t + 2]].position)) /
        6.0f;
  EXPECT_GT(volume, 0.0f) << engine::PrimitiveShapeName(GetParam());
}

// The shape's name becomes part of the test's name, so it must be unique, not empty, and made of
// letters, digits and underscores only, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(PrimitiveMesh, EveryShape, ::testing::ValuesIn(kAllShapes),
                         [](const auto& info) { return std::string(engine::PrimitiveShapeName(info.param)); });
// The solids are a suite of their own because a plane has open edges and would fail the edge
// count.
INSTANTIATE_TEST_SUITE_P(PrimitiveMesh, EverySolid, ::testing::ValuesIn(kSolidShapes),
                         [](const auto& info) { return std::string(engine::PrimitiveShapeName(info.param)); });

// Stricter than the winding test: it catches normals and winding that are both reversed and so
// still agree. A torus cannot be held to it, as the normals around its hole point inwards.
TEST(PrimitiveMesh, ClosedShapesPointTheirNormalsAwayFromTheCentre) {
  for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Wedge,
                           PrimitiveShape::Dome, PrimitiveShape::RoundedBox, PrimitiveShape::Frustum}) {
    const MeshData mesh = engine::BuildPrimitiveMesh(s, 12);
    for (const auto& v : mesh.vertices)
      EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << engine::PrimitiveShapeName(s);
  }
}

// The sphere with 8 segments has 5 rings of 9 vertices, 45 in all. Its 4 bands of 16 triangles
// would make 64, but each pole drops 8, which leaves 48. The cylinder has 18 vertices on its side
// and 18 in its caps. These are exact, so a change in how a mesh is cut up has to change this
// table as well.
TEST(PrimitiveMesh, CountsFollowTheSegments) {
  struct Case {
    PrimitiveShape shape;
    int segments;
    std::size_t vertices;
    std::size_t triangles;
  };
  // Sphere: segments / 2 rings between the poles, a seam column, pole triangles left out.
  // Cylinder: a side of two rings, two caps of a centre and a ring.
  const Case cases[] = {
      {PrimitiveShape::Box, 8, 24, 12},
      {PrimitiveShape::Plane, 8, 4, 2},
      {PrimitiveShape::Sphere, 8, 5 * 9, 8 * 2 * 3},
      {PrimitiveShape::Sphere, 16, 9 * 17, 16 * 2 * 7},
      {PrimitiveShape::Cylinder, 8, 2 * 9 + 2 * 9, 8 * 2 + 2 * 8},
      {PrimitiveShape::Cone, 8, 2 * 9 + 9, 8 + 8},
  };
  for (const Case& c : cases) {
    const MeshData mesh = engine::BuildPrimitiveMesh(c.shape, c.segments);
    EXPECT_EQ(mesh.vertices.size(), c.vertices) << engine::PrimitiveShapeName(c.shape) << " / " << c.segments;
    EXPECT_EQ(mesh.indices.size() / 3, c.triangles) << engine::PrimitiveShapeName(c.shape) << " / " << c.segments;
  }
}

TEST(PrimitiveMesh, TooFewSegmentsAreRaisedToThree) {
#ifdef NDEBUG
  // By the cylinder's counts above, three segments give 2 * 4 + 2 * 4 = 16 vertices, and asking
  // for one must give the same.
  const MeshData mesh = engine::BuildPrimitiveMesh(PrimitiveShape::Cylinder, 1);
  EXPECT_EQ(mesh.vertices.size(), engine::BuildPrimitiveMesh(PrimitiveShape::Cylinder, 3).vertices.size());
#else
  // Reported as skipped, so a debug run does not look as if it had checked the raising.
  GTEST_SKIP() << "asserts in debug builds";
#endif
}

TEST(HoleMeshes, DiskFacesUpAndTubeFacesItsAxis) {
  const MeshData disk = engine::BuildDiskMesh(32);
  for (const auto& v : disk.vertices) {
    // Compared exactly, without a tolerance: the normal has to be the plain up vector.
    EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    EXPECT_LE(glm::length(v.position), 1.0f + 1e-5f);
  }
  const MeshData tube = engine::BuildInnerTubeMesh(32);
  ASSERT_FALSE(tube.indices.empty());
  for (const auto& v : tube.vertices) {
    // Height is left out, so this compares the normal with the direction away from the axis.
    // Negative means it points inwards; a vertex on the axis itself would give zero and fail.
    EXPECT_LT(glm::dot(v.normal, glm::vec3(v.position.x, 0.0f, v.position.z)), 0.0f);
    // The wall has to stay between y = -1 and y = 0, hanging below the level of its opening.
    EXPECT_GE(v.position.y, -1.0f - 1e-5f);
    EXPECT_LE(v.position.y, 1e-5f);
  }
  // Seen from the axis, the wall's triangles are front faces.
  for (std::size_t t = 0; t < tube.indices.size(); t += 3) {
    const auto& a = tube.vertices[tube.indices[t]];
    const auto& b = tube.vertices[tube.indices[t + 1]];
    const auto& c = tube.vertices[tube.indices[t + 2]];
    // The check above has shown that the normals face the axis, so a winding that agrees with the
    // corner's normal is seen from inside the tube.
    EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
  }
}

}  // namespace
}  // namespace enginetest
