#include "scenes/LevelResultText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/level/GameController.h"

namespace scenes {

void LevelResultText::OnEnable() {
  if (!_controller) return;
  // The share of the goal, floored as the progress bar floors it: a level is won at 100 %.
  const float ratio = _controller->ProgressRatio();
  const int percent = std::isnan(ratio) ? 100 : static_cast<int>(std::floor(std::clamp(ratio, 0.0f, 1.0f) * 100.0f));
  if (_share) _share->SetText("Goal reached: " + std::to_string(percent) + "%");
  if (_coins) _coins->SetText("+ " + std::to_string(_controller->CoinsPaid()));
}

}  // namespace scenes
