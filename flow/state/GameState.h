#pragma once
#include <cstdint>

namespace Taloro::StateManagement {

/// The state of one level's play.
enum class GameState : std::int32_t { Warmup = 0, Gameplay = 1, Finishing = 2, Fail = 3, Win = 4, Paused = 5 };

const char* ToString(GameState state);

}  // namespace Taloro::StateManagement
