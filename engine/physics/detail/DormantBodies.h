#pragma once
// Internal: sleeping bodies kept out of the Bullet world, in a grid of their bounding boxes.
//
// Bullet passes over every body it holds on every step, asleep or not (activation, islands,
// motion states, the pair cache), so a level of thousands of resting items would cost what
// it holds rather than what moves. A pile that has slept a while, touching nothing awake,
// leaves Bullet and waits here; anything that comes near it brings the whole pile back
// (asleep, as it was) before the step in which it could touch it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/Aabb.h"

namespace engine::detail {

struct PhysicsBody;

class DormantBodies {
 public:
  void Insert(PhysicsBody& body, const Aabb& box);
  void Remove(PhysicsBody& body);
  /// Appends the bodies whose boxes overlap `box`, each once.
  void Query(const Aabb& box, std::vector<PhysicsBody*>& out);
  /// Appends the bodies whose boxes the segment from `from` to `to` passes through.
  void QuerySegment(const btVector3& from, const btVector3& to, std::vector<PhysicsBody*>& out);
  std::size_t Count() const { return _count; }
  /// Whether any body is on a layer in `mask` (a query for other layers has nothing to find).
  bool AnyOn(std::uint32_t mask) const;
  bool Empty() const { return _count == 0; }
  /// Every body, each once.
  std::vector<PhysicsBody*> All();

 private:
  struct Range {
    int x0, z0, x1, z1;
  };
  static Range CellsOf(const Aabb& box);
  static std::int64_t Key(int x, int z) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
  }
  /// Calls fn once with each body listed in the cells `box` covers (or in all of them).
  template <typename Fn>
  void Visit(const Aabb& box, Fn fn);

  std::unordered_map<std::int64_t, std::vector<PhysicsBody*>> _cells;
  std::vector<PhysicsBody*> _large;  ///< boxes too big for the grid, looked at one by one
  std::size_t _count = 0;
  // The cells ever used (rays are clipped to them).
  int _minX = 0, _minZ = 0, _maxX = -1, _maxZ = -1;
  btScalar _minY = 0.0f, _maxY = 0.0f;
  std::size_t _onLayer[32] = {};
  std::uint32_t _stamp = 0;
};

}  // namespace engine::detail
