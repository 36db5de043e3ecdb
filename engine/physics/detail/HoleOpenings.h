#pragma once
// Internal: the openings in the ground where fitting bodies fall through.
//
// Why the near callback: collision masks and broadphase filter callbacks are asked only
// when a pair is created, and food resting on the ground keeps its pair with the ground for
// good, so neither can follow a moving opening. The dispatcher's near callback runs for
// every pair with an awake body on every step; it asks PassesThrough and skips the pair
// (clearing its manifolds, whose old points the solver would otherwise keep using). Sleeping
// bodies are never dispatched, hence BeforeStep wakes those at each opening.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/Aabb.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace engine {
class HoleOpening;
}

namespace engine::detail {

class HoleOpenings {
 public:
  struct Opening {
    HoleOpeningId id = 0;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    HoleOpening* follow = nullptr;  ///< component that drives it, if any
  };

  HoleOpeningId Add(const glm::vec2& center, float radius, HoleOpening* follow);
  void Set(HoleOpeningId id, const glm::vec2& center, float radius);
  void Remove(HoleOpeningId id);
  const Opening* Find(HoleOpeningId id) const;
  /// The components that drive openings.
  std::vector<HoleOpening*> Followers() const;

  /// Moves component-driven openings to their components.
  void Follow();
  /// The region around each opening where sleeping bodies are woken, from the grounds' tops.
  std::vector<Aabb> WakeBoxes(const std::vector<PhysicsBody*>& grounds) const;
  /// Wakes the sleeping bodies in the wake boxes.
  void BeforeStep(std::int64_t step, btBroadphaseInterface& broadphase, const std::vector<Aabb>& wakeBoxes);
  /// Whether the pair is a dynamic body and a ground collider that the body falls through.
  bool PassesThrough(PhysicsBody& a, PhysicsBody& b) const;

 private:
  Opening* FindMutable(HoleOpeningId id);
  std::vector<Opening> _openings;
  HoleOpeningId _lastId = 0;
  std::int64_t _step = 0;
};

}  // namespace engine::detail
