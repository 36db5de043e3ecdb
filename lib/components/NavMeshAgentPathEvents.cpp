/*
 * Compares the agent's path state with that of the previous frame to raise events on the change.
 */
#include "lib/components/NavMeshAgentPathEvents.h"

namespace Taloro::Navigation {

void NavMeshAgentPathEvents::Update() {
  if (!_navAgent) return;
  const engine::NavMeshAgent& agent = *_navAgent;
  const bool hasPath = agent.HasPath();
  if (_hadPathLastFrame && !hasPath) PathBecomeUnavailableEvent.Raise();
  if (!_hadPathLastFrame && hasPath) PathSetEvent.Raise();
  if (!agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance &&
      (!hasPath || agent.Velocity() == glm::vec3(0.0f))) {
    PathReachedEvent.Raise();
  }
  // Saved last, so that both comparisons above still see the previous frame's value.
  _hadPathLastFrame = hasPath;
}

}  // namespace Taloro::Navigation
