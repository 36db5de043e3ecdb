#pragma once
// A player base that acts while the screen is not pressed: a press stops its actions and
// the release starts them again.
#include "engine/core/Event.h"
#include "lib/player/PlayerBase.h"

namespace Taloro::Player {

class SimpleTouchPlayerBase : public PlayerBase {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void StartActions() {}
  virtual void StopActions(const glm::vec3& /*touchPosition*/) {}

 private:
  engine::Connection _began;
  engine::Connection _ended;
};

}  // namespace Taloro::Player
