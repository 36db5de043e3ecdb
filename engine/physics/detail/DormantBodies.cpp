/*
 * Keeps sleeping bodies in a hash grid of 2-unit cells over x and z, with boxes covering more than
 * 16 cells in a separate list. Insert stores the box on the body, and Remove works out the same
 * cells from that stored box. Queries gather candidates from cells and then test the real boxes,
 * since cells are coarse and ignore height. A body can sit in several cells, so each query takes a
 * new stamp and marks bodies with it to report them once.
 */
#include "engine/physics/detail/DormantBodies.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/detail/PhysicsBody.h"

namespace engine::detail {

namespace {

// Food is a fraction of a metre across: a cell holds a handful of items.
constexpr btScalar kCellSize = 2.0f;
// A box over more cells than this is kept in a plain list instead.
constexpr int kMaxCells = 16;
// Coordinates beyond this are clamped into the outermost cells (a body far out of any level).
constexpr btScalar kMaxCoordinate = 1e6f;

// Rounds down rather than towards zero, so -0.5 falls in cell -1 and not in cell 0 with 0.5. The
// clamp keeps the result within ±500000, which fits an int.
int CellOf(btScalar v) {
  return static_cast<int>(std::floor(std::clamp(v, -kMaxCoordinate, kMaxCoordinate) / kCellSize));
}

/// Whether the segment from `from` along `d` (0..1) passes through the box (slab test).
bool SegmentHits(const btVector3& from, const btVector3& d, const Aabb& box) {
  btScalar enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar lo = box.lo[axis], hi = box.hi[axis], o = from[axis], v = d[axis];
    // A segment that barely moves along this axis can't be divided by; it can only hit if it
    // starts between the two sides.
    if (std::abs(v) < 1e-12f) {
      if (o < lo || o > hi) return false;
      continue;
    }
    // Fractions of the segment at which it crosses the two sides: for a box from 2 to 4, an origin
    // of 0 and a length of 8, 0.25 and 0.5. The box is hit if the intervals of all three axes
    // share a point.
    btScalar t0 = (lo - o) / v, t1 = (hi - o) / v;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

DormantBodies::Range DormantBodies::CellsOf(const Aabb& box) {
  return {CellOf(box.lo.x()), CellOf(box.lo.z()), CellOf(box.hi.x()), CellOf(box.hi.z())};
}

// The layer must stay the same until Remove, which lowers the count of the layer it finds then.
void DormantBodies::Insert(PhysicsBody& body, const Aabb& box) {
  assert(!body.dormant);
  body.dormant = true;
  body.dormantBox = box;
  ++_count;
  ++_onLayer[body.layer & 31];
  const Range r = CellsOf(box);
  // Widened before multiplying: a box clamped at both ends spans 1000001 cells each way, too many
  // for an int product.
  const long long cells = static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
  if (cells > kMaxCells) {
    _large.push_back(&body);
    return;
  }
  // An empty range (max below min) means no cell has been used yet. Later inserts only widen it,
  // and Remove leaves it as it is.
  if (_maxX < _minX) {
    _minX = r.x0, _maxX = r.x1, _minZ = r.z0, _maxZ = r.z1;
    _minY = box.lo.y(), _maxY = box.hi.y();
  } else {
    _minX = std::min(_minX, r.x0), _maxX = std::max(_maxX, r.x1);
    _minZ = std::min(_minZ, r.z0), _maxZ = std::max(_maxZ, r.z1);
    _minY = std::min(_minY, box.lo.y()), _maxY = std::max(_maxY, box.hi.y());
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) _cells[Key(x, z)].push_back(&body);
}

void DormantBodies::Remove(PhysicsBody& body) {
  if (!body.dormant) return;
  body.dormant = false;
  --_count;
  --_onLayer[body.layer & 31];
  const Range r = CellsOf(body.dormantBox);
  const long long cells = static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
  if (cells > kMaxCells) {
    std::erase(_large, &body);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      auto it = _cells.find(Key(x, z));
      if (it == _cells.end()) continue;
      std::vector<PhysicsBody*>& cell = it->second;
      if (auto at = std::find(cell.begin(), cell.end(), &body); at != cell.end()) {
        *at = cell.back();
        // Order within a cell doesn't matter, so the last entry fills the gap.
        cell.pop_back();
      }
      // Empty cells are dropped so that the map's size, which Visit compares against, counts only
      // occupied ones.
      if (cell.empty()) _cells.erase(it);
    }
}

// fn must not insert or remove bodies, as that would change the containers being walked. It may
// also get bodies outside the box, so Query tests overlap itself.
template <typename Fn>
void DormantBodies::Visit(const Aabb& box, Fn fn) {
  ++_stamp;
  auto visit = [&](PhysicsBody* b) {
    if (b->dormantStamp == _stamp) return;
    b->dormantStamp = _stamp;
    fn(*b);
  };
  const Range r = CellsOf(box);
  const long long cells = static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
  if (cells > static_cast<long long>(_cells.size())) {
    // A box wider than the occupied cells: walk what there is instead.
    for (auto& [key, cell] : _cells)
      for (PhysicsBody* b : cell) visit(b);
  } else {
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) {
        auto it = _cells.find(Key(x, z));
        if (it == _cells.end()) continue;
        for (PhysicsBody* b : it->second) visit(b);
      }
  }
  for (PhysicsBody* b : _large) visit(b);
}

void DormantBodies::Query(const Aabb& box, std::vector<PhysicsBody*>& out) {
  if (_count == 0) return;
  Visit(box, [&](PhysicsBody& b) {
    if (b.dormantBox.Overlaps(box)) out.push_back(&b);
  });
}

void DormantBodies::QuerySegment(const btVector3& from, const btVector3& to, std::vector<PhysicsBody*>& out) {
  if (_count == 0) return;
  const btVector3 d = to - from;
  ++_stamp;
  auto test = [&](PhysicsBody* b) {
    if (b->dormantStamp == _stamp) return;
    b->dormantStamp = _stamp;
    if (SegmentHits(from, d, b->dormantBox)) out.push_back(b);
  };
  // Large boxes don't widen the cell range, so they are tested before the range can end the
  // search.
  for (PhysicsBody* b : _large) test(b);
  if (_maxX < _minX) return;
  // Only the part of the segment within the cells and heights in use (a ray from the camera
  // comes down to the items near where it meets the ground), walked cell by cell in x and z.
  btScalar enter = 0.0f, leave = 1.0f;
  const btScalar lo[3] = {static_cast<btScalar>(_minX) * kCellSize, _minY, static_cast<btScalar>(_minZ) * kCellSize};
  const btScalar hi[3] = {static_cast<btScalar>(_maxX + 1) * kCellSize, _maxY,
                          static_cast<btScalar>(_maxZ + 1) * kCellSize};
  const btScalar o[3] = {from.x(), from.y(), from.z()}, v[3] = {d.x(), d.y(), d.z()};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(v[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return;
      continue;
    }
    btScalar t0 = (lo[axis] - o[axis]) / v[axis], t1 = (hi[axis] - o[axis]) / v[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) return;
  const btVector3 start = from + d * enter, end = from + d * leave;
  // A point on the outer edge rounds into the next cell: with _maxX at 3 the edge is 8, which
  // gives cell 4, so it is clamped back to 3.
  int x = std::clamp(CellOf(start.x()), _minX, _maxX), z = std::clamp(CellOf(start.z()), _minZ, _maxZ);
  const int xEnd = std::clamp(CellOf(end.x()), _minX, _maxX), zEnd = std::clamp(CellOf(end.z()), _minZ, _maxZ);
  const int stepX = d.x() > 0 ? 1 : -1, stepZ = d.z() > 0 ? 1 : -1;
  // Fraction at which the segment leaves its first cell: from x = 1 with a length of 10, cell 0
  // ends at 2, giving 0.1. Each further cell adds 2 / 10, so the next crossing is at 0.3, where x
  // = 4.
  auto firstCrossing = [](btScalar origin, btScalar delta, int cell, int step) -> btScalar {
    if (std::abs(delta) < 1e-12f) return BT_LARGE_FLOAT;
    const btScalar edge = static_cast<btScalar>(cell + (step > 0 ? 1 : 0)) * kCellSize;
    return (edge - origin) / delta;
  };
  // Crossings as fractions of the whole segment, counted from `from`.
  btScalar nextX = firstCrossing(from.x(), d.x(), x, stepX);
  btScalar nextZ = firstCrossing(from.z(), d.z(), z, stepZ);
  const btScalar perX = std::abs(d.x()) < 1e-12f ? BT_LARGE_FLOAT : kCellSize / std::abs(d.x());
  const btScalar perZ = std::abs(d.z()) < 1e-12f ? BT_LARGE_FLOAT : kCellSize / std::abs(d.z());
  // Each step changes one coordinate by one, so going from (0, 0) to (3, 2) visits 6 cells. The
  // count also ends the walk if rounding makes it miss the last cell.
  const long long cells = static_cast<long long>(std::abs(xEnd - x)) + std::abs(zEnd - z) + 1;
  for (long long i = 0; i < cells; ++i) {
    if (auto it = _cells.find(Key(x, z)); it != _cells.end())
      for (PhysicsBody* b : it->second) test(b);
    if (x == xEnd && z == zEnd) break;
    if (nextX < nextZ) {
      x += stepX;
      nextX += perX;
    } else {
      z += stepZ;
      nextZ += perZ;
    }
  }
}

bool DormantBodies::AnyOn(std::uint32_t mask) const {
  for (int layer = 0; layer < 32; ++layer)
    if ((mask >> layer & 1u) && _onLayer[layer] > 0) return true;
  return false;
}

std::vector<PhysicsBody*> DormantBodies::All() {
  std::vector<PhysicsBody*> all;
  all.reserve(_count);
  // Beyond the clamp limit, so the range spans the whole grid. That is far more cells than are
  // occupied, so Visit walks the map itself.
  const btScalar far = kMaxCoordinate * 2.0f;
  Visit(Aabb{{-far, -far, -far}, {far, far, far}}, [&](PhysicsBody& b) { all.push_back(&b); });
  return all;
}

}  // namespace engine::detail
