/*
 * Walks an object along grid corners in the x-z plane, leaving its height alone. SetDestination
 * only stores the target and marks it pending; the next Update plans the path, then spends that
 * frame's distance along it. An earlier path stays in place until that plan replaces it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavigationGrid.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
}  // namespace

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
  if (!GetWorld().Find<NavigationGrid>()) return false;
  _destination = destination;
  _pending = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  _path.clear();
  _pending = false;
  _velocity = glm::vec3(0.0f);
}

float NavMeshAgent::RemainingDistance() const {
  if (_path.empty()) return 0.0f;
  // Measured from the current transform through each remaining corner, on x and z only, so height
  // differences do not count.
  float d = glm::length(Flat(_path.front()) - Flat(GetTransform().Position()));
  for (std::size_t i = 1; i < _path.size(); ++i) d += glm::length(Flat(_path[i]) - Flat(_path[i - 1]));
  return d;
}

void NavMeshAgent::Plan() {
  _pending = false;
  const auto* grid = GetWorld().Find<NavigationGrid>();
  std::vector<glm::vec3> corners =
      grid ? grid->FindPath(GetTransform().Position(), _destination) : std::vector<glm::vec3>{};
  _invalid = corners.empty();
  _path.clear();
  // The first corner is where the agent stands; walk from the next one.
  if (corners.size() > 1) _path.assign(corners.begin() + 1, corners.end());
}

void NavMeshAgent::Update() {
  if (_pending) Plan();
  // Cleared before the early returns, so a stopped or arrived agent reports no velocity.
  _velocity = glm::vec3(0.0f);
  if (_path.empty() || isStopped) return;
  const float dt = GetTime().deltaTime;
  if (RemainingDistance() <= stoppingDistance) {
    _path.clear();
    return;
  }
  Transform& t = GetTransform();
  glm::vec3 position = t.Position();
  // The distance this frame may cover. At speed 3.5 and a step of 0.1 s it is 0.35: a corner 0.2
  // ahead is reached and the other 0.15 goes toward the next one.
  float budget = speed * dt;
  const glm::vec3 start = position;
  while (budget > 0.0f && !_path.empty()) {
    const glm::vec2 to = Flat(_path.front()) - Flat(position);
    const float length = glm::length(to);
    // Also takes a corner at zero distance, so the division in the other branch never has a zero
    // length.
    if (length <= budget) {
      position.x = _path.front().x;
      position.z = _path.front().z;
      budget -= length;
      _path.erase(_path.begin());
    } else {
      position.x += to.x / length * budget;
      position.z += to.y / length * budget;
      budget = 0.0f;
    }
  }
  // Must come before the last RemainingDistance call, which reads the transform.
  t.SetPosition(position);
  if (dt > 0.0f) _velocity = (position - start) / dt;
  const glm::vec3 heading(position.x - start.x, 0.0f, position.z - start.z);
  // A near-zero heading gives no direction to face, so the rotation is kept.
  if (glm::dot(heading, heading) > 1e-10f) t.LookAt(t.Position() + heading);
  // Stop within the stopping distance: the path ends here.
  if (!_path.empty() && RemainingDistance() <= stoppingDistance) _path.clear();
}

}  // namespace engine
