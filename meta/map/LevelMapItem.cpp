/*
 * Fills one slot's widgets from the values the map passes in and forwards its taps. SetData stores
 * the index and lock state along with the visuals, and OnLevelClicked later relies on that lock
 * state. Widget references may be empty; their part of the display is then skipped.
 */
#include "meta/map/LevelMapItem.h"

#include <string>

#include "lib/util/Helpers.h"

namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// An amount of 0 hides the mark and leaves the title's old text, which a later non-zero amount
// overwrites.
void ShowReward(const engine::Ref<engine::Object>& mark, const engine::Ref<engine::Label>& title, float amount) {
  Show(mark, amount != 0.0f);
  if (amount != 0.0f && title) title->SetText(Taloro::Helpers::Shorten(amount, /*floorDown=*/true));
}

}  // namespace

void LevelMapItem::SetData(int mapIndex, bool isLocked, float goldReward, float gemReward,
                           const std::optional<std::string>& skinReward, bool isSelected) {
  _mapIndex = mapIndex;
  _isLocked = isLocked;
  // A stable name per level, so scripts and tests can press a slot.
  GetObject().SetName("LevelSlot" + std::to_string(mapIndex + 1));
  if (_levelTitle) _levelTitle->SetText(std::to_string(mapIndex + 1));
  Show(_lockObj, isLocked);
  Show(_selectedObj, isSelected);
  // With the player at level 5, index 3 shows as done, index 4 as selected and index 5 as locked.
  Show(_doneObj, !isLocked && !isSelected);
  if (_mainImage) _mainImage->sprite = isLocked ? _lockedIcon : _normalIcon;
  // Only ever hidden: a slot filled once without rewards keeps its container off.
  if (goldReward == 0.0f && gemReward == 0.0f && !skinReward) Show(_rewardObj, false);
  ShowReward(_goldRewardObj, _goldRewardTitle, goldReward);
  ShowReward(_gemRewardObj, _gemRewardTitle, gemReward);
  if (_skinRewardIcon) {
    if (skinReward)
      _skinRewardIcon->sprite = *skinReward;
    else
      _skinRewardIcon->GetObject().SetActive(false);
  }
}

void LevelMapItem::Deactivate() { GetObject().SetActive(false); }

void LevelMapItem::OnLevelClicked() {
  if (_isLocked) return;
  // Calling an empty std::function would throw, so a slot without a handler ignores the tap.
  if (OnClicked) OnClicked(*this);
}
