#pragma once
// The parts of a level scene that end it: the revive, gameplay-finished and boost panels,
// the finishing area with the pet, the reward gauge, the coin fly-in and the end panels.
#include "engine/scene/World.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelInterface.h"

class GameController;

namespace scenes {

/// Builds the parts and sets the controller's fields for them; `controllerObject` takes the
/// finishing state and the coin fly-in as children. Returns the finishing scene's interface,
/// which the Finishing state switches on.
engine::Object& BuildLevelEnd(engine::World& world, const GameContent& content, const LevelInterface& ui,
                              engine::Object& controllerObject, GameController& controller,
                              engine::Object& gameplayCamera, engine::Object& gameplayLight);

}  // namespace scenes
