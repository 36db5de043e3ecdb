#pragma once
// One lane of a lane runner: which lane it is and the object marking its place.
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

namespace Taloro::Player {

enum class PlayerPositionType { Left = 0, Center = 1, Right = 2 };

struct PlayerPosition {
  PlayerPositionType Type = PlayerPositionType::Center;
  engine::Ref<engine::Object> Location;  ///< its local position is the lane's place
};

}  // namespace Taloro::Player
