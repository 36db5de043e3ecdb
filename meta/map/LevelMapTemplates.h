#pragma once
// Plain templates for the map scene: a block of slots stacked from its bottom edge up, and
// the reward popup with its two amount labels.
#include "engine/scene/World.h"

/// A block `height` pixels tall holding `slots` slots, slot 0 at the bottom. Every slot has
/// its lock, current-level and reward marks, its labels and a button bound to OnLevelClicked.
engine::Template LevelSegmentTemplate(int slots, float height);

/// A MapRewardPopup with "0" on both amount labels and a close button.
engine::Template MapRewardPopupTemplate();
