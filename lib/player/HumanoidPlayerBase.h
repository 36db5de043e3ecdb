#pragma once
// A player base for characters with a body; the lane runner builds on it.
#include "lib/player/PlayerBase.h"

namespace Taloro::Player {

class HumanoidPlayerBase : public PlayerBase {};

}  // namespace Taloro::Player
