#pragma once
// The game clock of one world. Game time is scaled and constant within a frame.
#include <cstdint>

namespace engine {

struct Time {
  double time = 0.0;               ///< scaled seconds since start
  float deltaTime = 0.0f;          ///< scaled frame time (the fixed step inside fixed hooks)
  float unscaledDeltaTime = 0.0f;  ///< real frame time
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.0f;  ///< 0 stops the game clock
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;
  float fixedDeltaTime = 0.02f;  ///< game seconds per fixed step
  bool inFixedStep = false;
};

}  // namespace engine
