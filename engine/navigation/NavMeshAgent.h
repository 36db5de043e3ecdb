#pragma once
// A navigation agent walking its object over the world's NavigationGrid: give it a
// destination and it plans a path (the plan is ready on the next frame, pending until then),
// then walks the path's corners at its speed and stops within its stopping distance.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  /// False (and nothing planned) when the world has no navigation grid.
  bool SetDestination(const glm::vec3& destination);
  void ResetPath();

  bool HasPath() const { return !_path.empty(); }
  bool PathPending() const { return _pending; }
  /// Whether the last plan failed to reach the destination.
  bool PathInvalid() const { return _invalid; }
  /// Distance left along the path; 0 without a path.
  float RemainingDistance() const;
  glm::vec3 Velocity() const { return _velocity; }
  glm::vec3 Destination() const { return _destination; }
  const std::vector<glm::vec3>& Corners() const { return _path; }

  void Update() override;
  void OnDisable() override { ResetPath(); }

  float speed = 3.5f;             ///< units per second
  float stoppingDistance = 0.0f;  ///< stop this close to the destination
  bool isStopped = false;         ///< keep the path but do not walk it

 private:
  void Plan();

  std::vector<glm::vec3> _path;  ///< corners still ahead, the last one the destination
  glm::vec3 _destination{0.0f};
  glm::vec3 _velocity{0.0f};
  bool _pending = false;
  bool _invalid = false;
};

}  // namespace engine
