#pragma once
// The 2D triggers of a world (installed as a service). Each frame, after the fixed steps, it
// follows every collider from its last pose to its pose now in sub-steps small enough that no
// shape jumps over another, and raises enter and exit events in the order they happened.
#include <memory>

#include "engine/scene/World.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  /// Installs the 2D triggers into the world (once per world; later calls return the first).
  static Physics2D& Install(World& world);
  explicit Physics2D(World& world);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// Follows the colliders' motion since the last call and raises the events.
  void Step();
  /// Sub-steps the last Step used (benchmarks and tests).
  int LastSubSteps() const { return _lastSubSteps; }

  /// At most this many sub-steps per frame: a sweep longer than that many half-shapes
  /// can skip a trigger, which only a frame of many full turns would need.
  static constexpr int kMaxSubSteps = 4096;

 private:
  friend class Collider2D;
  void Add(Collider2D& c);
  void Remove(Collider2D& c);

  struct Impl;
  std::unique_ptr<Impl> _impl;
  World& _world;
  Connection _frameHook;
  int _lastSubSteps = 0;
};

}  // namespace engine
