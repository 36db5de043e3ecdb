#pragma once
// Events of a navigation agent's path: set, became unavailable, reached (every frame while
// the agent stands within its stopping distance).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Component.h"

namespace Taloro::Navigation {

class NavMeshAgentPathEvents : public engine::Component {
 public:
  engine::Event<> PathReachedEvent;
  engine::Event<> PathSetEvent;
  engine::Event<> PathBecomeUnavailableEvent;

  void Update() override;

  // Editor data.
  engine::Ref<engine::NavMeshAgent> _navAgent;

 private:
  bool _hadPathLastFrame = false;
};

}  // namespace Taloro::Navigation
