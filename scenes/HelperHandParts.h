#pragma once
// The player's pointer front and the tutorial hand that follows it, for scenes that show
// the hand (the level and the player staging scene).
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/World.h"
#include "flow/state/GameState.h"

class HelperHandSystem;
namespace Taloro::Player {
class PlayerInput;
}

namespace scenes {

struct HelperHand {
  Taloro::Player::PlayerInput* input = nullptr;
  HelperHandSystem* system = nullptr;
  engine::Object* hand = nullptr;
};

/// A mouse-driven PlayerInput that finds world points on `groundLayers`, and the hand (an
/// image under `canvas` that lets the pointer through) shown while the player presses, in
/// `activeStates` when that list is given.
HelperHand MakeHelperHand(engine::World& world, engine::Object& canvas, engine::LayerMask groundLayers,
                          std::vector<Taloro::StateManagement::GameState> activeStates = {});

}  // namespace scenes
