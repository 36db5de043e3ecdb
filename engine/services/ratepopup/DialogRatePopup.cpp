/*
 * With a minimum of 3, the third counted event satisfies ShouldShow; Update gives any preset
 * answer.
 */
#include "engine/services/ratepopup/DialogRatePopup.h"

namespace engine {

bool DialogRatePopup::ShouldShow() const { return !IsOpen() && CustomEventCount() >= _options.minCustomEvents; }

void DialogRatePopup::Update() {
  if (_options.autoAnswer && IsOpen()) Close(*_options.autoAnswer);
}

}  // namespace engine
