#pragma once
// The poll on the level map: its button (until answered), its popup of answer rows, and the
// poll system that pays the answer through the map's coin fly-in.
#include "engine/scene/World.h"
#include "scenes/GameScenes.h"

class CoinAnimationController;
class PollSystem;

namespace scenes {

PollSystem& BuildPoll(engine::World& world, const GameContent& content, engine::Object& parent,
                      CoinAnimationController& coins);

}  // namespace scenes
