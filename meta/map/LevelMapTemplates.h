#pragma once
// Templates for the map scene: a block of slots stacked from its bottom edge up, and
// the reward popup with its two amount labels.
#include "engine/scene/World.h"

/// A block `height` pixels tall holding `slots` slots, slot 0 at the bottom, on a path that
/// snakes up it, with scenery beside the path (mirrored for an odd `variant`). Every slot has
/// its lock, won-level, current-level and reward marks, its labels and a button bound to
/// OnLevelClicked.
engine::Template LevelSegmentTemplate(int slots, float height, int variant = 0);

/// A MapRewardPopup with "0" on both amount labels and a close button.
engine::Template MapRewardPopupTemplate();
