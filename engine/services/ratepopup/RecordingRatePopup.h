#pragma once
// Rate popup for tests: the test sets whether the display conditions hold and answers the
// open popup by hand.
#include "engine/services/ratepopup/RatePopup.h"

namespace engine {

class RecordingRatePopup final : public RatePopup {
 public:
  bool ShouldShow() const override { return _conditionsMet; }
  void SetConditionsMet(bool met) { _conditionsMet = met; }

  /// Answers the open popup; false when none is open.
  bool Answer(RatePopupResult result) { return Close(result); }
  /// How many times a popup was opened.
  int ShowCount() const { return _shows; }

 protected:
  void OnOpened() override { ++_shows; }

 private:
  bool _conditionsMet = true;
  int _shows = 0;
};

}  // namespace engine
