// Experience toward the hole's growth and the collection progress toward the win.
#include <cmath>

#include "engine/tween/Tweens.h"
#include "flow/level/GameController.h"
#include "hole/food/Collectable.h"
#include "hole/player/Player.h"
#include "hole/player/ProgressionSystem.h"

// Gives 0 for a zero or negative target and may exceed 1, so callers clamp it. With 200 points at
// 0.8 the target is 160, and 80 collected gives 0.5.
float GameController::ProgressRatio() const {
  const float target = _maxCollectionPoints * _desiredPercentToWin;
  return target > 0.0f ? _currentCollectionPoints / target : 0.0f;
}

void GameController::OnCollected(Collectable* collectable) {
  if (!collectable || collectable->IsDestroyed()) return;
  const CollectableData* data = collectable->Data;
  if (data) _currentPlayerExp += data->RewardAmount;
  if (_expSystem) {
    const float needed = _expSystem->GetExpNeeded();
    if (_expSlider) _expSlider->fillAmount = needed > 0.0f ? _currentPlayerExp / needed : 1.0f;
    if (_currentPlayerExp >= needed) {
      _expSystem->IncreaseLevel();
      if (_player) _player->IncreaseScale(1.0f, true);
      // Surplus is dropped: with 10 needed and 8 held, an item worth 5 gives one level and
      // restarts at 0, not 3.
      _currentPlayerExp = 0.0f;
    }
  }
  if (!data) return;  // an item without data is an authoring error: it counts nothing

  // Read before the slider is overwritten, so the item that first fills the bar can be told from
  // later ones.
  const float previous = _progressSlider ? _progressSlider->Value() : 0.0f;
  _currentCollectionPoints += data->RewardAmount;
  const float value = std::clamp(ProgressRatio(), 0.0f, 1.0f);
  if (_progressSlider) _progressSlider->SetValue(value);

  // Exact comparison works because the clamp returns its upper bound, 1.0f itself, once the target
  // is reached.
  if (value == 1.0f && value != previous) {
    if (_progressSlider)
      if (auto* tweens = GetWorld().Find<engine::Tweens>()) {
        engine::Transform& bar = _progressSlider->GetTransform();
        tweens->PunchScale(bar.GetObject(), bar.LocalScale() * 1.2f, 0.25f, 10, 1.0f);
      }
    if (_progressSliderTitle) _progressSliderTitle->SetText("Complete!");
    // With time to spare the countdown ends on the next frame.
    if (_timeLeft > 3.0f) _timeLeft = 0.01f;
  } else if (value < 1.0f) {
    // Rounded down, so 0.996 shows 99% and not an early 100%.
    if (_progressSliderTitle)
      _progressSliderTitle->SetText(std::to_string(static_cast<int>(std::floor(value * 100.0f))) + "%");
  }
}
