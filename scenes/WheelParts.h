#pragma once
// The fortune wheel in a level scene: the wheel button (with its badge of available spins)
// on the warmup panel, and the popup it opens with the wheel, the pointer, the rim lights, the
// spin counter and the three buttons.
#include "engine/scene/World.h"
#include "scenes/GameScenes.h"

class GameController;

namespace scenes {

/// Returns the wheel button (the controller forces it open every fourth map start).
engine::Object& BuildFortuneWheel(engine::World& world, const GameContent& content, engine::Object& parent,
                                  GameController& controller);

}  // namespace scenes
