#pragma once
// The poll's popup: the answer rows go under AnswersLocation, one below the other.
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "engine/ui/Popup.h"

class PollPopup : public engine::Popup {
 public:
  engine::Ref<engine::Object> AnswersLocation;
  /// Pixels from one row to the next.
  float _rowSpacing = 90.0f;
};
